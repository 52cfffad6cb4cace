/*
 * Plays the money side of the machine through the form: bets, coins, pay-outs and taken wins. The
 * tests set fields or click, then read counters and captions. Credit grows with coins and taken
 * wins and is emptied by a pay-out. PayIn and PayOut run on from game to game, while CoinsThisGame
 * and PaidThisGame start afresh with the first coin after a pay-out of money.
 */
#include "FormFixture.h"

TEST_F(FormTest, FreshMachineShowsCreditZeroBetOne) {
    EXPECT_EQ(Form.NumCredit->Caption(), "0     ");
    EXPECT_EQ(Form.NumBet->Caption(), "1     ");
    EXPECT_EQ(Form.Bet, 1);
    EXPECT_EQ(Form.Phase(), TPhase::Ready);
}

// The bet is lines times multiplier and follows each click at once: 8 x 6 = 48, then 8 x 1 = 8.
TEST_F(FormTest, LineAndMultiplierSetTheBetForTheNextSpin) {
    Form.ButtonLineClick(8);
    Form.ButtonMulClick(6);
    EXPECT_EQ(Form.Bet, 48);
    Form.ButtonMulClick(1);
    EXPECT_EQ(Form.Bet, 8);
    EXPECT_EQ(Form.NumBet->Caption(), "8     ");
}

TEST_F(FormTest, CoinsAfterAPayOutStartANewGame) {
    Form.InsertCoin(10);
    EXPECT_EQ(Form.PayIn, 10);
    EXPECT_EQ(Form.CoinsThisGame, 10);
    EXPECT_EQ(Form.Credit, 10);
    EXPECT_EQ(Form.PaidThisGame, 0);

    Form.Credit = 35;
    Form.ButtonPayOutClick();
    EXPECT_EQ(Form.PayOut, 35);
    EXPECT_EQ(Form.PaidThisGame, 35);
    EXPECT_EQ(Form.Credit, 0);
    // PaidThisGame is 35 here, so this coin opens a new game: PaidThisGame goes back to 0 and
    // CoinsThisGame counts from 50, while PayIn runs on from 10 to 60.
    Form.InsertCoin(50);
    EXPECT_EQ(Form.PaidThisGame, 0);
    EXPECT_EQ(Form.CoinsThisGame, 50);
    EXPECT_EQ(Form.PayIn, 60);
    EXPECT_EQ(Form.Credit, 50);
    Form.InsertCoin(100);
    Form.InsertCoin(500);
    EXPECT_EQ(Form.CoinsThisGame, 650);
    EXPECT_EQ(Form.NumCoinsThisGame->Caption(), "650     ");
}

TEST_F(FormTest, PayOutOfNothingKeepsTheGameGoing) {
    Form.InsertCoin(10);
    Form.ButtonPayOutClick();
    Form.ButtonPayOutClick(); // credit 0 now: PaidThisGame stays 10
    EXPECT_EQ(Form.PaidThisGame, 10);
    // With no credit left the next pay-out keeps this at 0, so the coin after it makes 10 + 10 =
    // 20 instead of starting again at 10.
    Form.PaidThisGame = 0;
    Form.ButtonPayOutClick();
    EXPECT_EQ(Form.PaidThisGame, 0);
    Form.InsertCoin(10);
    EXPECT_EQ(Form.CoinsThisGame, 20) << "no pay-out of money: the coin adds to the game";
}

TEST_F(FormTest, PayOutDuringAWinOfferLeavesTheWinPending) {
    // The bet of 8 x 2 = 16 leaves 100 of the credit of 116. The lines at these stops pay 200 + 5
    // + 100 + 5 + 5 = 315, and the multiplier makes that 630.
    SetBet(8, 2, 116);
    SpinTo(17, 13, 10);
    ASSERT_EQ(Form.PendingWin, 630);
    Form.ButtonPayOutClick();
    EXPECT_EQ(Form.Credit, 0);
    EXPECT_EQ(Form.PendingWin, 630);
    EXPECT_EQ(Form.PaidThisGame, 100);
    Form.ButtonTakeWinClick();
    EXPECT_EQ(Form.Credit, 630);
    EXPECT_EQ(Form.Win, 630);
    EXPECT_EQ(Form.PendingWin, 0);
    EXPECT_EQ(Form.NumWin->Caption(), "630     ");
    EXPECT_EQ(Form.Phase(), TPhase::Ready);
    EXPECT_TRUE(Form.ButtonStart->Visible());
    EXPECT_FALSE(Form.ButtonDouble->Visible());
    EXPECT_FALSE(Form.ButtonTakeWin->Visible());
    EXPECT_FALSE(Form.NumPendingWin->Visible());
    Form.ButtonPayOutClick();
    EXPECT_EQ(Form.PaidThisGame, 730) << "both pay-outs add up with no coin between";
}

TEST_F(FormTest, ChangingTheBetDuringAWinOfferKeepsTheWinAndItsMarks) {
    SetBet(8, 2, 16);
    SpinTo(17, 13, 10);
    // The marks keep the multiplier 2 of the spin that won, while the bet already becomes 4 x 3 =
    // 12.
    Form.ButtonMulClick(3);
    Form.ButtonLineClick(4);
    EXPECT_EQ(Form.PendingWin, 630);
    EXPECT_EQ(Form.Bet, 12);
    EXPECT_EQ(Form.LineWinLabel(1)->Caption(), "- 200x2     ");
    EXPECT_EQ(Form.Cell(1, 1)->Color(), clRed);
    EXPECT_EQ(Form.Phase(), TPhase::WinOffer);
}

TEST_F(FormTest, CoinThatTheCreditCannotHoldIsHandedBack) {
    Form.Credit = INT32_MAX - 5;
    Form.PayIn = 7;
    // Ten more would pass the limit by 5, so the whole coin is refused and PayIn stays as well.
    // With room for exactly 10, as below, it is taken.
    Form.InsertCoin(10);
    EXPECT_EQ(Form.Credit, INT32_MAX - 5);
    EXPECT_EQ(Form.PayIn, 7);
    Form.Credit = INT32_MAX - 10;
    Form.InsertCoin(10);
    EXPECT_EQ(Form.Credit, INT32_MAX);
}

TEST_F(FormTest, WinThatTheCreditCannotHoldPaysTheCreditOutFirst) {
    Form.Credit = INT32_MAX - 100;
    // The sum would pass the limit by 530, so the old credit moves to PayOut and the win becomes
    // the new credit.
    OfferWin(630);
    Form.ButtonTakeWinClick();
    EXPECT_EQ(Form.Credit, 630);
    EXPECT_EQ(Form.PayOut, INT32_MAX - 100);
    EXPECT_EQ(Form.PaidThisGame, INT32_MAX - 100);
    EXPECT_EQ(Form.Win, 630);
}

TEST_F(FormTest, LifetimeCountersStopAtTheLimit) {
    Form.StartCount = INT32_MAX;
    Form.PayOut = INT32_MAX;
    Form.PayIn = INT32_MAX;
    // Credit must still move while the counters stand still: the pay-out empties it and the coin
    // brings it to 10.
    Form.Credit = 5;
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    Form.ButtonStartClick();
    EXPECT_EQ(Form.StartCount, INT32_MAX);
    Form.ButtonPayOutClick();
    EXPECT_EQ(Form.PayOut, INT32_MAX);
    Form.InsertCoin(10);
    EXPECT_EQ(Form.PayIn, INT32_MAX);
    EXPECT_EQ(Form.Credit, 10);
}
