// Runs of the program one after another over the same files and registry: what a normal
// end, a killed process or a failing store leaves for the next start.
#include "StartUpFixture.h"

// Follows ordinary runs and kills through the stores: a start makes the key and the recovery file,
// each change rewrites the file, and a normal end moves the state to the registry and removes the
// file. A kill is played by starting a second run while the first has not had its End(), so what
// the second shows comes from the recovery file. Draws are pushed in the order they are used:
// three stops and three for the silent spin at a start, three for a spin, six for a deal. The last
// test lets a write fail and checks that play goes on.
TEST_F(StartUp, FirstRunCreatesTheKeyAndTheRecoveryFile) {
    // A draw gives the stop one higher, so 4, 9 and 20 become 5, 10 and 21; the three zeros are
    // for the silent spin. That spin moves the first reel back by 9, and 5 - 9 = -4 wraps over the
    // 38 positions to 34.
    auto run = Start({4, 9, 20, 0, 0, 0});
    TGameWindow& form = run->Form;
    EXPECT_EQ(form.Line, 1);
    EXPECT_EQ(form.Mul, 1);
    EXPECT_EQ(form.NumCredit->Caption(), "0     ");
    EXPECT_EQ(form.NumBet->Caption(), "1     ");
    EXPECT_TRUE(Machine.Registry.Machine.Exists);
    EXPECT_EQ(Recovery(), FileOf(FreshMachine()))
        << "the fresh blocks, before the stops were drawn";
    EXPECT_EQ(form.Stops[1], 5 - 9 + 38) << "stops 5, 10, 21 drawn, then spun";
    EXPECT_TRUE(run->Host.Errors.empty());
}

TEST_F(StartUp, KilledAfterAWinningSpinResumesTheWinOnTheSameSymbols) {
    auto first = Start();
    first->Form.InsertCoin(10);
    first->Form.ButtonLineClick(8);
    AimSpin(first->Form, 17, 13, 10);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    first->Form.ButtonStartClick();
    ASSERT_EQ(first->Form.PendingWin, 315);
    // Copied before the second start, to show below that resuming from the file leaves the key as
    // it was.
    const TBytes registryBefore = Machine.Registry.Machine.Values["Data1"].Data;
    // The process is killed: no shut-down runs.

    auto second = Start({});
    TGameWindow& form = second->Form;
    // Six draws at the first start and three for the spin make 9. A tenth would mean that the
    // resumed run had moved the reels away from the winning symbols.
    EXPECT_EQ(Random.Count, 9) << "no stops drawn, no spin";
    EXPECT_EQ(form.Phase(), TPhase::WinOffer);
    EXPECT_EQ(form.PendingWin, 315);
    EXPECT_EQ(form.Credit, 2);
    EXPECT_EQ(form.Cell(2, 2)->Caption(), "JP");
    EXPECT_EQ(form.Cell(1, 1)->Color(), clRed);
    EXPECT_EQ(form.LineWinLabel(4)->Caption(), "\\ 100");
    EXPECT_EQ(Machine.Registry.Machine.Values["Data1"].Data, registryBefore)
        << "the registry keeps the older state";
}

TEST_F(StartUp, KilledWhileADealAwaitedThePickShowsTheSameCards) {
    auto first = Start();
    first->Form.InsertCoin(10);
    AimSpin(first->Form, 17, 13, 10);
    // Three draws for the spin and six for the cards: the 7 is the open card 9P, and the 12 is the
    // ace of spades under position 2.
    for (int32_t d : {0, 0, 0, 7, 12, 1, 2, 3, 4}) Random.Push(d);
    first->Form.ButtonStartClick();
    first->Form.ButtonDoubleClick();
    ASSERT_EQ(first->Form.Phase(), TPhase::AwaitPick);

    auto second = Start({});
    TGameWindow& form = second->Form;
    EXPECT_EQ(form.Phase(), TPhase::AwaitPick);
    EXPECT_EQ(form.CardImage(1)->Picture(), "9P");
    for (int k = 2; k <= 6; ++k) EXPECT_EQ(form.CardImage(k)->Picture(), "RUB10") << k;
    // The pictures show just the backs of the hidden cards, so picking one is what proves that the
    // cards themselves came back and were not dealt anew.
    form.CardClick(2); // the ace of spades was under position 2
    EXPECT_EQ(form.Stake, 400);
}

TEST_F(StartUp, KilledWithNoWinPendingKeepsTheCountersAndDrawsNewStops) {
    auto first = Start();
    first->Form.InsertCoin(100);
    auto second = Start({1, 2, 3, 0, 0, 0});
    EXPECT_EQ(second->Form.Credit, 100);
    EXPECT_EQ(second->Form.PayIn, 100);
    // The first draw, 1, gives stop 2, and the silent spin makes it 2 - 9 + 38 = 31. Only the
    // counters are carried over when no win depends on the symbols.
    EXPECT_EQ(second->Form.Stops[1], 2 - 9 + 38);
}

TEST_F(StartUp, WithoutTmpAndTempTheFileGoesToTheWindowsTemp) {
    // Removes the TMP set by the fixture; TEMP was not set.
    Machine.System.Variables.clear();
    auto run = Start();
    EXPECT_EQ(Machine.Files.Files.count("C:\\Windows\\Temp\\Tarvel.$$$"), 1u);
}

TEST_F(StartUp, ARecoveryFileIsUsedEvenWithoutAKeyAndNoKeyIsMade) {
    TMachineState left = FreshMachine();
    left.Credit = 70;
    Machine.Files.Files[RecoveryPath] = FileOf(left);
    auto run = Start();
    EXPECT_EQ(run->Form.Credit, 70);
    EXPECT_FALSE(Machine.Registry.Machine.Exists);
    // Read through operator[], which gives 0 for a path that has had no write.
    EXPECT_EQ(Machine.Files.WritesOf[RecoveryPath], 0) << "the file found is left as it is";
}

TEST_F(StartUp, TheRecoveryFileFollowsEveryChangeAndOnlyChanges) {
    auto run = Start();
    TGameWindow& form = run->Form;
    // Start-up has already written the file, so the changes are counted from here.
    const int base = Machine.Files.WritesOf[RecoveryPath];
    form.ButtonLineClick(2);
    form.ButtonLineClick(2);
    EXPECT_EQ(Machine.Files.WritesOf[RecoveryPath], base + 1) << "the same line twice writes once";
    form.ButtonStartClick(); // no credit: refused, no refresh
    EXPECT_EQ(Machine.Files.WritesOf[RecoveryPath], base + 1);
    form.InsertCoin(10);
    form.ButtonLineClick(1);
    AimSpin(form, 1, 1, 1);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    form.ButtonStartClick(); // a spin writes once, with the stops it ends on
    EXPECT_EQ(Machine.Files.WritesOf[RecoveryPath], base + 4);
    EXPECT_EQ(Recovery(), FileOf(form));
    AimSpin(form, 17, 13, 10);
    for (int32_t d : {0, 0, 0, 7, 12, 1, 2, 3, 4}) Random.Push(d);
    form.ButtonStartClick(); // a win too: the same write carries it
    EXPECT_EQ(Machine.Files.WritesOf[RecoveryPath], base + 5);
    EXPECT_EQ(Recovery(), FileOf(form)) << "the end stops and the win";
    form.ButtonDoubleClick();
    EXPECT_EQ(Machine.Files.WritesOf[RecoveryPath], base + 6)
        << "entering the double game writes once";
    form.CardClick(3);
    EXPECT_EQ(Machine.Files.WritesOf[RecoveryPath], base + 7);
    EXPECT_EQ(Recovery(), FileOf(form)) << "with the cards and their flags";
    form.CardClick(4); // ignored: nothing to write
    EXPECT_EQ(Machine.Files.WritesOf[RecoveryPath], base + 7);
}

TEST_F(StartUp, ShutDownLeavesNoFileAndTheLastStateInTheRegistry) {
    auto run = Start();
    run->Form.InsertCoin(500);
    // Set directly in the state, so no refresh has compared it. The end must therefore store the
    // state unconditionally and not rely on the file being up to date.
    run->Form.Stops[1] = 33; // moved without a compared change: still stored at the end
    run->End();
    EXPECT_TRUE(Recovery().empty());
    const TBytes blocks = FileOf(run->Form);
    EXPECT_EQ(Machine.Registry.Machine.Values["Data1"].Data,
              TBytes(blocks.begin(), blocks.begin() + 36));
    EXPECT_EQ(Machine.Registry.Machine.Values["Data2"].Data,
              TBytes(blocks.begin() + 36, blocks.end()));
}

// Where the stores fail, nothing the player had may be lost.

TEST_F(StartUp, AFailedWriteIsShownAfterTheSpinHasBeenPlayed) {
    auto run = Start();
    run->Form.InsertCoin(10);
    Machine.Files.Unwritable.insert(RecoveryPath);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    // The spin must run to its end before the failed write is told, or the player would lose a bet
    // that has already been charged.
    run->Form.ButtonStart->Click();
    EXPECT_EQ(run->Form.StartCount, 1);
    EXPECT_EQ(Random.Left(), 0u) << "the reels turned although the write failed";
    ASSERT_EQ(run->Host.Errors.size(), 1u) << "one report for the handler";
    EXPECT_NE(run->Host.Errors[0].find("Tarvel.$$$"), std::string::npos) << run->Host.Errors[0];
    Machine.Files.Unwritable.clear();
    run->Form.CoinButton(10)->Click();
    EXPECT_EQ(Recovery(), FileOf(run->Form)) << "the file catches up at the next change";
}
