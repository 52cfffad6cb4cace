// The built program itself, as a player meets it: started, played through window messages,
// killed or closed, and started again.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "GameProcess.h"
#include "app/GameWindow.h"
#include "machine/PayLines.h"
#include "platform/win32/base/Text.h"

namespace {
// A state as a normal end leaves it with a spin's win pending: 3 lines at x2, on the first
// stops that win on them.
TMachineState WithAPendingWin() {
    TMachineState state = FreshMachine();
    state.Line = 3;
    state.Mul = 2;
    state.Credit = 30;
    state.PayIn = 100;
    state.CoinsThisGame = 100;
    state.StartCount = 7;
    // Counts through the stop combinations as a three-digit number in base 38, adding 1 to each
    // digit so that stops run from 1 to 38: a count of 39 gives stops 1, 2 and 2. The loop ends at
    // the first combination that pays. If none did, PendingWin would stay 0, so a test that needs
    // a win has to check for that.
    for (int32_t stops = 0; stops < 38 * 38 * 38 && state.PendingWin == 0; ++stops) {
        state.Stops[1] = stops / (38 * 38) + 1;
        state.Stops[2] = stops / 38 % 38 + 1;
        state.Stops[3] = stops % 38 + 1;
        int32_t sum = 0;
        for (int k = 1; k <= state.Line; ++k) sum += LineWin(state.Stops, k);
        state.PendingWin = sum * state.Mul;
    }
    return state;
}
} // namespace

// After the kill the 150 is in the recovery file alone, while Data1 still says 0. The second run
// can therefore pay out 150 only if it took its state from the file and not from the registry.
TEST_F(ProgramRun, AKilledRunResumesAndANormalEndStoresInTheRegistry) {
    {
        TGame first;
        ASSERT_TRUE(first.Started) << Narrow(ProgramFile());
        ASSERT_NE(first.Window, nullptr) << "the game's window did not appear";
        TBytes recovery;
        ASSERT_TRUE(ReadFileBytes(RecoveryFile(), recovery)) << "start-up writes the recovery file";
        EXPECT_EQ(recovery.size(), 96u);
        EXPECT_EQ(RegistryValue(L"Data1").size(), 36u) << "the first run creates the key";
        EXPECT_EQ(PathIn(RegistryValue(L"Tarvel")), "\"" + Narrow(ProgramFile()) + "\"");

        ASSERT_TRUE(first.Press(L"100 руб."));
        ASSERT_TRUE(first.Press(L"50 руб."));
        ASSERT_TRUE(ReadFileBytes(RecoveryFile(), recovery));
        EXPECT_EQ(CreditIn(recovery), 150) << "the recovery file follows every change";
        first.Kill();
    }
    EXPECT_EQ(CreditIn(RegistryValue(L"Data1")), 0) << "a killed run stores nothing";

    TGame second;
    ASSERT_NE(second.Window, nullptr);
    ASSERT_TRUE(second.Press(L"Pay Out")); // pays out the 150 the killed run left
    EXPECT_EQ(second.Close(), 0u);
    const TBytes data1 = RegistryValue(L"Data1");
    EXPECT_EQ(CreditIn(data1), 0);
    // Checked with ASSERT because the next line indexes into the bytes.
    ASSERT_EQ(data1.size(), 36u);
    // Compares a single byte, so the coins put in above must total less than 256: 100 + 50 = 150
    // fits.
    EXPECT_EQ(data1[4], 150) << "PayOut holds what the killed run had";
    EXPECT_EQ(GetFileAttributesW(RecoveryFile().c_str()), INVALID_FILE_ATTRIBUTES)
        << "a normal end deletes the recovery file";
}

TEST_F(ProgramRun, AKillDuringAPendingWinResumesTheSameOffer) {
    const TMachineState win = WithAPendingWin();
    ASSERT_GT(win.PendingWin, 0);
    // Seeded before the TGame is made, since the program takes up its stored state as it starts.
    SeedRegistry(Stored(win));
    {
        TGame run;
        ASSERT_NE(run.Window, nullptr);
        EXPECT_TRUE(run.Shows(L"Take Win") && run.Shows(L"Double") && !run.Shows(L"START"))
            << "a normal end with a win pending offers it again";
        EXPECT_EQ(Hex(RecoveryBytes()), Hex(Stored(win)));
        run.Kill();
    }
    TGame again;
    ASSERT_NE(again.Window, nullptr);
    EXPECT_TRUE(again.Shows(L"Take Win") && again.Shows(L"Double") && !again.Shows(L"START"))
        << "the offer comes back after the kill";
    EXPECT_EQ(Hex(RecoveryBytes()), Hex(Stored(win)))
        << "start-up from the file leaves it as it was";
    ASSERT_TRUE(again.Press(L"Take Win"));
    const TBytes taken = RecoveryBytes();
    // The expected bytes come from applying the same click to a TGameWindow in the test, starting
    // from the same stored state, so the whole state is compared and not just the credit.
    EXPECT_EQ(Hex(taken), Hex(ExpectedAfter(Stored(win),
                                            [](TGameWindow& form) { form.ButtonTakeWinClick(); })));
    // The pending win already includes the multiplier, so it is added as it stands: a win of 10 on
    // the credit of 30 gives 40.
    EXPECT_EQ(CreditIn(taken), win.Credit + win.PendingWin);
    EXPECT_TRUE(Loaded(taken).Stops == win.Stops) << "the reels stand where the win was";
}

TEST_F(ProgramRun, AKillWhileADealAwaitsThePickResumesTheSameCards) {
    const TMachineState win = WithAPendingWin();
    SeedRegistry(Stored(win));
    TBytes deal;
    {
        TGame run;
        ASSERT_NE(run.Window, nullptr);
        ASSERT_TRUE(run.Press(L"Double"));
        deal = RecoveryBytes();
        // Stops the test here if the file could not be read whole, before its bytes are decoded.
        ASSERT_EQ(deal.size(), 96u);
        ASSERT_TRUE(IsSet(Loaded(deal).AwaitingPick)) << "the deal is stored before the pick";
        run.Kill();
    }
    TGame again;
    ASSERT_NE(again.Window, nullptr);
    EXPECT_EQ(Hex(RecoveryBytes()), Hex(deal));
    EXPECT_FALSE(again.Shows(L"START") || again.Shows(L"Double") || again.Shows(L"Take Win"))
        << "only the cards answer while a deal awaits the pick";
    // The card is hit by its position in the window, (252, 120), not by a caption as buttons are.
    // If the layout changes, this point must still fall on the card that CardClick(3) stands for
    // below.
    ASSERT_TRUE(again.ClickAt(216 + 36, 72 + 48)); // the third card
    const TBytes picked = RecoveryBytes();
    EXPECT_EQ(Hex(picked), Hex(ExpectedAfter(deal, [](TGameWindow& form) { form.CardClick(3); })))
        << "the pick is settled on the cards dealt before the kill";
    EXPECT_FALSE(IsSet(Loaded(picked).AwaitingPick));
    EXPECT_TRUE(Loaded(picked).Cards == Loaded(deal).Cards) << "the same cards";
}

// Caught the bet stored as charged with the old stops: a kill during the animation lost the
// spin and its win.
TEST_F(ProgramRun, TheStateStoredAtTheStartPressIsTheSpinsOutcome) {
    TMachineState ready = FreshMachine();
    ready.Line = 8;
    ready.Credit = 100;
    SeedRegistry(Stored(ready));
    TGame run;
    ASSERT_NE(run.Window, nullptr);
    // These bytes are taken while the spin is still to finish, so comparing them with the file
    // after SpinOver shows whether the end of the spin altered anything.
    const TBytes atPress = run.StartSpin();
    ASSERT_EQ(atPress.size(), 96u) << "START stores the charged bet; " << run.Standing();
    ASSERT_TRUE(run.SpinOver());
    EXPECT_EQ(Hex(RecoveryBytes()), Hex(atPress)) << "the spin's end changes nothing stored";
    EXPECT_EQ(run.Close(), 0u);
    const TBytes ended = RegistryState();
    EXPECT_EQ(Hex(ended), Hex(atPress)) << "stops and win at the end are those stored at the press";
}

TEST_F(ProgramRun, AKillDuringTheSpinResumesTheStateStoredAtThePress) {
    TMachineState ready = FreshMachine();
    ready.Line = 8;
    ready.Credit = 100;
    ready.StartCount = 3;
    SeedRegistry(Stored(ready));
    TBytes atPress;
    {
        TGame run(HeldFirstSpin);
        ASSERT_NE(run.Window, nullptr) << run.Standing();
        // The kill comes while the reels turn: after the first frame, held there.
        atPress = run.StartSpin();
        ASSERT_EQ(atPress.size(), 96u) << "START stores the charged bet; " << run.Standing();
        run.Kill();
    }
    const TMachineState stored = Loaded(atPress);
    // Eight lines at x1 cost 8, so the seeded 100 becomes 92, and the count goes from 3 to 4.
    EXPECT_EQ(stored.Credit, 92);
    EXPECT_EQ(stored.StartCount, 4);

    TGame again;
    ASSERT_NE(again.Window, nullptr) << again.Standing();
    // Compared before any button is pressed, because taking the win would rewrite the file.
    EXPECT_EQ(Hex(RecoveryBytes()), Hex(atPress)) << "start-up from the file leaves it as it was";
    // The test does not choose the stops, so the spin may win or lose, and each outcome has its
    // own buttons to check.
    if (stored.PendingWin > 0) {
        EXPECT_TRUE(again.Shows(L"Take Win") && !again.Shows(L"START"))
            << "the spin's win is offered";
        ASSERT_TRUE(again.Press(L"Take Win"));
        EXPECT_EQ(CreditIn(RecoveryBytes()), 92 + stored.PendingWin);
    } else {
        EXPECT_TRUE(again.Shows(L"START") && !again.Shows(L"Take Win"));
    }
    EXPECT_EQ(again.Close(), 0u);
    // Holds for both branches: a loss has a pending win of 0 and leaves 92, while a win of 16,
    // once taken, would leave 108.
    EXPECT_EQ(CreditIn(RegistryState()), 92 + stored.PendingWin);
}
