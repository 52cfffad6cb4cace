// The built program and the places it keeps the state: one running copy, the user's key
// when the machine's refuses writes, and a damaged recovery file set aside.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

#include "GameProcess.h"
#include "history/HistoryFormat.h"
#include "platform/win32/base/KernelHandles.h"
#include "platform/win32/base/Text.h"

namespace {
// One run of the game that inserts a 10 coin and ends normally.
void InsertACoinAndEnd() {
    TGame run;
    ASSERT_NE(run.Window, nullptr);
    ASSERT_TRUE(run.Press(L"10 руб."));
    EXPECT_EQ(run.Close(), 0u);
}
} // namespace

// Caught two copies storing over each other: a coin inserted in one was lost when the other
// closed.
TEST_F(ProgramRun, ASecondCopyBringsTheFirstForwardAndEndsWithoutTouchingTheState) {
    TGame first;
    ASSERT_NE(first.Window, nullptr) << "the game's window did not appear";
    ASSERT_TRUE(first.Press(L"100 руб."));
    const TBytes recovery = RecoveryBytes();
    ASSERT_EQ(CreditIn(recovery), 100);
    WIN32_FILE_ATTRIBUTE_DATA written{};
    GetFileAttributesExW(RecoveryFile().c_str(), GetFileExInfoStandard, &written);
    const TBytes registry = RegistryState();
    ShowWindow(first.Window, SW_MINIMIZE);

    TGame second(false);
    ASSERT_TRUE(second.Started);
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(second.Ended(HangBound, code)) << "a second copy must end by itself";
    EXPECT_EQ(code, 0u);
    WaitUntil([&] { return !IsIconic(first.Window); }, first.Process.hProcess);
    EXPECT_FALSE(IsIconic(first.Window)) << "the running copy's window is restored";
    EXPECT_TRUE(IsWindowVisible(first.Window));

    EXPECT_EQ(Hex(RecoveryBytes()), Hex(recovery))
        << "the second copy left the recovery file alone";
    WIN32_FILE_ATTRIBUTE_DATA after{};
    GetFileAttributesExW(RecoveryFile().c_str(), GetFileExInfoStandard, &after);
    EXPECT_EQ(CompareFileTime(&after.ftLastWriteTime, &written.ftLastWriteTime), 0)
        << "the recovery file was written again";
    EXPECT_EQ(Hex(RegistryState()), Hex(registry)) << "the second copy left the registry alone";

    ASSERT_TRUE(first.Press(L"10 руб.")) << "the first copy plays on";
    EXPECT_EQ(first.Close(), 0u);
    EXPECT_EQ(CreditIn(RegistryState()), 110) << "the first copy's coins are all kept";
}

// Caught a standard user's game living only in the temporary folder: the machine-wide key
// may be read but not written, and the state must go on in the user's key.
TEST_F(ProgramRun, WithTheMachineKeyReadOnlyTheStateMovesToTheUsersKeyAndStaysThere) {
    TMachineState kept = FreshMachine();
    kept.Credit = 70;
    kept.PayIn = 70;
    kept.CoinsThisGame = 70;
    SeedRegistry(Stored(kept));
    ASSERT_TRUE(RefuseMachineKeyWrites(true));
    HKEY probe = nullptr;
    ASSERT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, GameKey, 0, KEY_ALL_ACCESS, &probe), ERROR_SUCCESS)
        << "the machine key still opens for writing";
    ASSERT_NO_FATAL_FAILURE(InsertACoinAndEnd());
    EXPECT_EQ(CreditIn(RegistryState(HKEY_CURRENT_USER)), 80) << "carried over, with the coin";
    EXPECT_EQ(Hex(RegistryState()), Hex(Stored(kept))) << "the machine key is left as it was";
    EXPECT_EQ(GetFileAttributesW(RecoveryFile().c_str()), INVALID_FILE_ATTRIBUTES)
        << "a normal end that stored the state deletes the recovery file";
    ASSERT_NO_FATAL_FAILURE(InsertACoinAndEnd());
    EXPECT_EQ(CreditIn(RegistryState(HKEY_CURRENT_USER)), 90) << "read back from the user's key";
    EXPECT_EQ(PathIn(RegistryValue(L"Tarvel", HKEY_CURRENT_USER)),
              "\"" + Narrow(ProgramFile()) + "\"");
}

// Caught a recovery file of random bytes loaded without a word (Credit -1,995,466,219) and
// stored over the registry's good state at the normal end.
TEST_F(ProgramRun, ARecoveryFileOfRandomBytesIsSetAsideAndPlayGoesOnFromTheRegistry) {
    TMachineState good = FreshMachine();
    good.Line = 2;
    good.Mul = 3;
    good.Credit = 444;
    good.PayIn = 500;
    good.PayOut = 56;
    good.StartCount = 9;
    SeedRegistry(Stored(good));
    std::mt19937 generator(12);
    TBytes junk(96);
    for (uint8_t& byte : junk) byte = static_cast<uint8_t>(generator());
    ASSERT_TRUE(WriteFileBytes(RecoveryFile(), junk));
    const std::wstring aside = RecoveryFile() + L".damaged-1";

    TGame run(false);
    ASSERT_NE(run.ErrorBox(), nullptr) << "the damaged file is reported";
    {
        TGame second(false); // while the first waits for the player to read its message
        DWORD code = STILL_ACTIVE;
        // Without a word: one that waited out its patience for a window still being made
        // would say it could not start and wait for that box to be read.
        EXPECT_TRUE(second.Ended(HangBound, code)) << "a second copy must end by itself";
        EXPECT_EQ(code, 0u);
    }
    const std::wstring message = run.DismissErrorBox();
    EXPECT_NE(message.find(RecoveryFile()), std::wstring::npos)
        << "the message names the file: " << Narrow(message);
    EXPECT_NE(message.find(aside), std::wstring::npos)
        << "and where it was put: " << Narrow(message);
    TStateBlocks blocks;
    std::copy_n(junk.begin(), 36, blocks.Data1.begin());
    std::copy_n(junk.begin() + 36, 60, blocks.Data2.begin());
    std::optional<std::string> fault = Data1Fault(blocks);
    if (!fault) fault = Data2Fault(blocks);
    ASSERT_TRUE(fault) << "these random bytes happen to be a state play can make";
    EXPECT_NE(Narrow(message).find(*fault), std::string::npos)
        << "and the value that is wrong, " << *fault << ": " << Narrow(message);
    ASSERT_TRUE(run.WaitForWindow());
    TBytes kept;
    EXPECT_TRUE(ReadFileBytes(aside, kept) && kept == junk) << "the file is kept as it was";
    ASSERT_TRUE(run.Press(L"10 руб."));
    EXPECT_EQ(run.Close(), 0u);

    const TMachineState stored = Loaded(RegistryState());
    EXPECT_EQ(stored.Credit, 454);
    EXPECT_EQ(stored.PayIn, 510);
    EXPECT_EQ(stored.PayOut, 56);
    EXPECT_EQ(stored.StartCount, 9);
    EXPECT_EQ(stored.Line, 2);
    EXPECT_EQ(stored.Mul, 3);
    EXPECT_TRUE(ReadFileBytes(aside, kept) && kept == junk) << "the normal end keeps it too";
}

// Plays 500, then holds the recovery file open, as a scanner or a backup would, and presses
// 100: the game cannot replace the file, and keeps the change in the key. The file stays held
// until `held` goes.
void PressWithTheFileHeld(TGame& run, TKernelHandle& held) {
    ASSERT_NE(run.Window, nullptr);
    ASSERT_TRUE(run.Press(L"500 руб."));
    held = TKernelHandle(CreateFileW(RecoveryFile().c_str(), GENERIC_READ, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held.Valid());
    ASSERT_TRUE(run.PressLater(L"100 руб."));
}

// The same, and the game's box that says so read (into `told`) and closed.
void PlayWithTheFileHeld(TGame& run, TKernelHandle& held, std::wstring& told) {
    PressWithTheFileHeld(run, held);
    if (testing::Test::HasFatalFailure()) return;
    told = run.DismissErrorBox();
    ASSERT_NE(told.find(L"Cannot replace"), std::wstring::npos) << Narrow(told);
}

// Caught a recovery file that another program held open (a scanner, a backup) resumed after a
// normal end: the 500 already paid out came back and the later coin was gone.
TEST_F(ProgramRun, AFileHeldOpenIsNotResumedOverTheNewerStateInTheKey) {
    {
        TGame run;
        TKernelHandle held;
        std::wstring told;
        PlayWithTheFileHeld(run, held, told);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(run.Press(L"Pay Out"));
        PostMessageW(run.Window, WM_CLOSE, 0, 0);
        // What the player is told on the way out, box by box, until the game has ended.
        DWORD code = STILL_ACTIVE;
        for (int boxes = 0; boxes < 4 && !run.Ended(0, code); ++boxes)
            told += L"\n" + run.DismissErrorBox();
        EXPECT_TRUE(run.Ended(HangBound, code)) << Narrow(told);
        EXPECT_NE(told.find(L"could not be deleted"), std::wstring::npos) << Narrow(told);
    }
    EXPECT_EQ(CreditIn(RecoveryBytes()), 500) << "the file held the older state";
    {
        TGame next;
        ASSERT_NE(next.Window, nullptr);
        EXPECT_EQ(next.Close(), 0u);
    }
    const TMachineState played = Loaded(RegistryState());
    EXPECT_EQ(played.Credit, 0);
    EXPECT_EQ(played.PayIn, 600);
    EXPECT_EQ(played.PayOut, 600);
    EXPECT_TRUE(RecoveryBytes().empty()) << "the normal end could delete it this time";
}

namespace {
// Where the power cut comes: once the player has read the box that tells of the coin kept in
// the key, or while that box still stands.
struct TCutCase {
    const char* Name;
    bool BoxRead;
};
void PrintTo(const TCutCase& c, std::ostream* out) {
    *out << c.Name;
}
class RegistryLost : public ProgramRun, public testing::WithParamInterface<TCutCase> {};
} // namespace

// Caught a power cut under Wine, whose registry reaches the disk only every half minute:
// the "Recovery" value that had taken a coin while the recovery file refused was gone, and
// the next start played the older file without a word, though the history held the coin.
// Caught too, with the box still up: the history's write had waited behind it, so nothing
// held the coin the player had been told was kept.
TEST_P(RegistryLost, AChangeTheRegistryLostIsRecoveredFromTheHistoryAndTold) {
    const TCutCase& c = GetParam();
    {
        TGame run;
        TKernelHandle held;
        std::wstring told;
        if (c.BoxRead) {
            PlayWithTheFileHeld(run, held, told);
        } else {
            PressWithTheFileHeld(run, held);
            ASSERT_NE(run.ErrorBox(), nullptr) << "the refusing file is told";
        }
        if (HasFatalFailure()) return;
        // Kept before the player is told: no waiting for the window to be idle.
        std::string fault;
        const auto history = DecodeHistory(WholeFile(HistoryFile()), fault);
        ASSERT_TRUE(history) << c.Name << ": " << fault;
        ASSERT_EQ(history->Seen.PayIn, 600) << c.Name << ": the history never took the coin";
        run.Kill();
    }
    ASSERT_EQ(RegistryValue(L"Recovery").size(), 96u) << c.Name << ": the key took the coin";
    // What the power cut takes: the value, never brought to the disk.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, GameKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    RegDeleteValueW(key, L"Recovery");
    RegCloseKey(key);
    ASSERT_EQ(Loaded(RecoveryBytes()).PayIn, 500) << "the file holds the state before the coin";

    TGame next(false);
    const std::wstring told = next.DismissErrorBox();
    EXPECT_NE(told.find(L"goes on from the history's"), std::wstring::npos)
        << c.Name << ": " << Narrow(told);
    ASSERT_TRUE(next.WaitForWindow());
    EXPECT_EQ(next.Close(), 0u);
    const TMachineState played = Loaded(RegistryState());
    EXPECT_EQ(played.PayIn, 600) << c.Name;
    EXPECT_EQ(played.Credit, 600) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cut, RegistryLost,
                         testing::Values(TCutCase{"OnceTheBoxIsRead", true},
                                         TCutCase{"WhileTheBoxStands", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A reader's press while a box of the game's stands is judged then, as a click would be: it
// is refused, and nothing of it acts once the box is read.
TEST_F(ProgramRun, AReadersPressWhileABoxStandsIsRefusedThen) {
    TGame run;
    TKernelHandle held;
    PressWithTheFileHeld(run, held);
    if (HasFatalFailure()) return;
    ASSERT_NE(run.ErrorBox(), nullptr) << "the refusing file is told";
    const std::wstring coin = L"10 \u0440\u0443\u0431.";
    EXPECT_EQ(run.ReaderPresses({coin, L"Pay Out"}),
              (std::vector<std::string>{"80020003\t" + Narrow(coin), "80020003\tPay Out"}))
        << "DISP_E_MEMBERNOTFOUND: refused";
    run.DismissErrorBox();
    ASSERT_TRUE(run.Idle());
    EXPECT_EQ(CreditIn(RegistryValue(L"Recovery")), 600) << "the coins played, and no more";
    held.Close(); // else the end has the file it cannot delete to tell of
    EXPECT_EQ(run.Close(), 0u);
}

// Caught a damaged "Data1" replaced by a fresh block: what it held was gone unread.
TEST_F(ProgramRun, ADamagedBlockIsKeptAsideInTheKey) {
    TMachineState stored = FreshMachine();
    stored.Credit = 300;
    SeedRegistry(Stored(stored));
    TBytes damaged = RegistryValue(L"Data1");
    damaged.push_back(7); // one byte too many
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, GameKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    RegSetValueExW(key, L"Data1", 0, REG_BINARY, damaged.data(),
                   static_cast<DWORD>(damaged.size()));
    RegCloseKey(key);

    TGame run(false);
    const std::wstring told = run.DismissErrorBox();
    EXPECT_NE(told.find(L"\"Data1.damaged-1\""), std::wstring::npos) << Narrow(told);
    ASSERT_TRUE(run.WaitForWindow());
    EXPECT_EQ(run.Close(), 0u);
    EXPECT_EQ(Hex(RegistryValue(L"Data1.damaged-1")), Hex(damaged));
    EXPECT_EQ(RegistryValue(L"Data1").size(), 36u);
}
