// The built program's sounds as a player meets them: switched off with M for this run and the
// next, and a machine without a sound device (as Wine is here) playing on without a word.
#include <gtest/gtest.h>

#include <windows.h>

#include <mmsystem.h>

#include "GameProcess.h"
#include "platform/win32/base/Text.h"

namespace {
TBytes SoundChoice() {
    return RegistryValue(L"Sound", HKEY_CURRENT_USER);
}

// A key pressed in the game's window, wherever its focus is.
bool PressKeyIn(const TGame& game, UINT key) {
    return PostMessageW(game.Window, WM_KEYDOWN, key, 1) &&
           PostMessageW(game.Window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

bool Stores(const TBytes& choice, const TGame& game) {
    return WaitUntil([&] { return SoundChoice() == choice; }, game.Process.hProcess);
}
} // namespace

TEST_F(ProgramRun, TheKeyMSilencesTheGameForThisRunAndTheNext) {
    {
        TGame first;
        ASSERT_NE(first.Window, nullptr);
        EXPECT_TRUE(SoundChoice().empty()) << "a new player hears the game; nothing is stored";
        ASSERT_TRUE(PressKeyIn(first, 'M'));
        ASSERT_TRUE(Stores({0, 0, 0, 0}, first)) << "stored: " << Hex(SoundChoice());
        ASSERT_TRUE(first.Press(L"10 руб."));
        EXPECT_EQ(first.Close(), 0u);
    }
    EXPECT_EQ(CreditIn(RegistryValue(L"Data1")), 10) << "the state is stored as ever";
    TGame second;
    ASSERT_NE(second.Window, nullptr);
    ASSERT_TRUE(PressKeyIn(second, 'M'));
    // M turns the stored "off" back on: the restart read the choice.
    EXPECT_TRUE(Stores({1, 0, 0, 0}, second)) << "stored: " << Hex(SoundChoice());
    EXPECT_EQ(second.Close(), 0u);
    EXPECT_EQ(CreditIn(RegistryValue(L"Data1")), 10);
}

TEST_F(ProgramRun, PlayGoesOnWithoutASoundDevice) {
    SCOPED_TRACE(waveOutGetNumDevs() == 0 ? "no sound device" : "a sound device is there");
    TGame run;
    ASSERT_NE(run.Window, nullptr);
    ASSERT_TRUE(run.Press(L"100 руб."));
    const TBytes atPress = run.StartSpin(); // every step's tick and each reel's stop
    ASSERT_EQ(atPress.size(), 96u) << "START stores the charged bet; " << run.Standing();
    ASSERT_TRUE(run.SpinOver());
    EXPECT_EQ(run.BoxShown(), nullptr) << "nothing is said";
    EXPECT_EQ(Loaded(atPress).StartCount, 1);
    ASSERT_TRUE(run.Press(L"Pay Out"));
    EXPECT_EQ(CreditIn(RecoveryBytes()), 0) << "the game answers as ever";
    EXPECT_EQ(run.BoxShown(), nullptr);
    EXPECT_EQ(run.Close(), 0u) << "and ends as ever";
}
