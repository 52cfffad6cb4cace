/*
 * Drives the main window through the double-or-nothing card game that follows a winning spin, and
 * through the restoring of a stored one. A test usually offers a win, queues the draws of a deal,
 * enters with the Double handler, picks a card, then deals again or ends the game; the form's
 * phase decides which of these steps acts. The draws come from the fixture's fixed queue, so they
 * must be pushed before the click that deals. The restore tests skip that path: they write the
 * stored fields straight into the form and check the view rebuilt from them.
 */
#include "FormFixture.h"
#include "double/Cards.h"

namespace {
// Adds the steps of a double game to the fresh machine of FormTest. The helpers can be chained, as
// each finds the form in the phase the one before left it in.
class DoubleGame : public FormTest {
protected:
    // A pending win of w with the bet at 48, so stakes below 480 leave the dealer free.
    void OfferWin(int32_t w) {
        // 8 times 6 makes the bet 48, so ten bets are 480. From a win of 10 the stakes dealt on
        // are 10, 20, 40, 80, 160 and 320, all below it, so a test may give the dealer a low card.
        Form.Line = 8;
        Form.Mul = 6;
        Form.UpdateDisplay();
        // The qualified name is needed: this method hides the one of FormTest, and a plain call
        // would call itself without end.
        FormTest::OfferWin(w);
    }
    // Queues the draws of one deal: the dealer's card, then positions 2..6.
    void NextDeal(const std::vector<std::string>& names) {
        // Card numbers start at 1 and draws at 0, so the card numbered 1 is queued as 0.
        for (const auto& name : names) Random.Push(Card(name) - 1);
    }
    // Deals with the dealer's card `dealer` and plays position 2 holding `picked`.
    void Pick(const std::string& dealer, const std::string& picked) {
        // The picked card goes to position 2, the one clicked below; the four tens-and-under
        // fillers only complete the deal of six.
        NextDeal({dealer, picked, "2T", "3T", "4T", "5T"});
        // The first deal of a game starts from the offered win, later ones from the shown pick.
        // Choosing by phase lets a test call Won, Tie and Lost in a row.
        if (Form.Phase() == TPhase::WinOffer)
            Form.ButtonDoubleClick();
        else
            Form.ButtonDoubleAgainClick();
        // A failed ASSERT leaves this helper, not the test that called it: the pick is skipped,
        // but the test's own checks still run.
        ASSERT_EQ(Form.Phase(), TPhase::AwaitPick);
        Form.CardClick(2);
        ASSERT_EQ(Form.Phase(), TPhase::PickShown);
    }

public:
    // These three are public because the table of DoubleHintShown takes their addresses outside
    // the class, where protected members could not be named.
    void Won() { Pick("9P", "AP"); }
    // Two nines of different suits tie, since ranks decide and suits do not.
    void Tie() { Pick("9P", "9C"); }
    void Lost() { Pick("KB", "3P"); }
};
} // namespace

TEST_F(DoubleGame, EnteringStakesTheWinAndDealsWithTheDealersCardUp) {
    OfferWin(10);
    NextDeal({"QC", "2P", "3P", "4P", "5P", "6P"});
    Form.ButtonDoubleClick();
    // The cap is 64 times the win, six doublings: 64 * 10 = 640.
    EXPECT_EQ(Form.StakeCap, 640);
    EXPECT_EQ(Form.Stake, 10);
    EXPECT_EQ(Form.NumStakeCap->Caption(), "640");
    // These counters carry five trailing blanks after the number, while the cap above has none;
    // the comparison is exact, so the blanks count.
    EXPECT_EQ(Form.NumYourBet->Caption(), "10     ");
    EXPECT_EQ(Form.NumStake->Caption(), "10     ");
    EXPECT_EQ(Form.NumCanWin->Caption(), "20     ");
    for (TControl* c : Form.MachinePanel) EXPECT_FALSE(c->Visible()) << c->Name;
    // The two buttons that follow a pick stay hidden until a card has been turned.
    for (TControl* c : Form.DoublePanel)
        EXPECT_EQ(c->Visible(), c != Form.ButtonDoubleAgain && c != Form.ButtonEndDouble)
            << c->Name;
    EXPECT_EQ(Form.Phase(), TPhase::AwaitPick);
    EXPECT_EQ(Form.CardImage(1)->Picture(), "QC");
    for (int k = 2; k <= 6; ++k) EXPECT_EQ(Form.CardImage(k)->Picture(), "RUB10") << k;
    // The form numbers cards from 1 and this array from 0. Position 1, the dealer's, is the one
    // card face up.
    const TFlag flags[] = {1, 0, 0, 0, 0, 0};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(Form.CardFaceUp[k], flags[k - 1]) << k;
    EXPECT_EQ(Form.PendingWin, 10) << "the spin's win stays until the game ends";
}

TEST_F(DoubleGame, SixWonPicksReachTheCapAndLeaveReturnOnly) {
    OfferWin(10);
    const int32_t stakes[] = {20, 40, 80, 160, 320, 640};
    for (int pick = 1; pick <= 6; ++pick) {
        Won();
        EXPECT_EQ(Form.Stake, stakes[pick - 1]) << "pick " << pick;
        // After five wins the stake is 320, so one more doubling still fits under the cap and the
        // game may go on.
        if (pick == 5) {
            EXPECT_EQ(Form.NumCanWin->Caption(), "640     ");
            EXPECT_TRUE(Form.ButtonDoubleAgain->Visible());
        }
    }
    EXPECT_EQ(Form.NumStake->Caption(), "640     ");
    // At the cap the possible win stops at 640 instead of showing twice the stake.
    EXPECT_EQ(Form.NumCanWin->Caption(), "640     ");
    EXPECT_FALSE(Form.ButtonDoubleAgain->Visible());
    EXPECT_TRUE(Form.ButtonEndDouble->Visible());
    EXPECT_EQ(Form.ButtonEndDouble->Caption(), "Return");
    Form.ButtonEndDoubleClick();
    // The credit started at 0, so it now equals the stake paid out.
    EXPECT_EQ(Form.Credit, 640);
    EXPECT_EQ(Form.Win, 640);
}

TEST_F(DoubleGame, TiesNeitherRaiseTheStakeNorBreakTheRun) {
    OfferWin(10);
    Tie();
    EXPECT_EQ(Form.Stake, 10);
    EXPECT_TRUE(Form.ButtonDoubleAgain->Visible());
    EXPECT_EQ(Form.ButtonEndDouble->Caption(), "Take Win");
    Won();
    Tie();
    Won();
    // The stake runs 10, 10, 20, 20, 40: the two wins double it and the two ties leave it.
    EXPECT_EQ(Form.Stake, 40);
    EXPECT_EQ(Form.NumCanWin->Caption(), "80     ");
    EXPECT_TRUE(Form.ButtonDoubleAgain->Visible());
    EXPECT_TRUE(Form.ButtonEndDouble->Visible());
}

TEST_F(DoubleGame, ALossAfterThreeWinsLosesEverything) {
    OfferWin(10);
    // A credit other than 0 shows that the loss takes the stake alone: 7 is still there at the
    // end.
    Form.Credit = 7;
    Won();
    Won();
    Won();
    Lost();
    EXPECT_EQ(Form.Stake, 0);
    EXPECT_EQ(Form.PendingWin, 0);
    EXPECT_EQ(Form.StakeCap, 640);
    EXPECT_EQ(Form.NumStake->Caption(), "0     ");
    EXPECT_EQ(Form.NumCanWin->Caption(), "0     ");
    // The loss clears PendingWin, yet the panel goes on showing the win the game began with, and
    // its cap.
    EXPECT_EQ(Form.NumYourBet->Caption(), "10     ");
    EXPECT_EQ(Form.NumStakeCap->Caption(), "640");
    EXPECT_FALSE(Form.ButtonDoubleAgain->Visible());
    EXPECT_EQ(Form.ButtonEndDouble->Caption(), "Return");
    Form.ButtonEndDoubleClick();
    EXPECT_EQ(Form.Credit, 7);
    EXPECT_EQ(Form.Win, 0);
    EXPECT_EQ(Form.Phase(), TPhase::Ready);
}

TEST_F(DoubleGame, TakeWinCreditsTheStakeAndReturnsToTheMachine) {
    OfferWin(10);
    Form.Credit = 5;
    Won();
    Won();
    Won();
    Form.ButtonEndDoubleClick();
    // Three wins take 10 to 80, and 5 + 80 = 85.
    EXPECT_EQ(Form.Credit, 85);
    EXPECT_EQ(Form.Win, 80);
    EXPECT_EQ(Form.PendingWin, 0);
    EXPECT_EQ(Form.Stake, 0);
    EXPECT_EQ(Form.NumCredit->Caption(), "85     ");
    for (TControl* c : Form.DoublePanel) EXPECT_FALSE(c->Visible()) << c->Name;
    for (TControl* c : Form.MachinePanel) {
        // The win has been paid, so the controls that offer one stay hidden while the rest of the
        // machine panel returns.
        const bool offerControl =
            c == Form.ButtonDouble || c == Form.ButtonTakeWin || c == Form.NumPendingWin;
        EXPECT_EQ(c->Visible(), !offerControl) << c->Name;
    }
    EXPECT_EQ(Form.Phase(), TPhase::Ready);
}

TEST_F(DoubleGame, OnlyTheFirstClickOfADealIsAPick) {
    OfferWin(10);
    Won();
    const int32_t stake = Form.Stake;
    const int draws = Random.Count;
    // Both another card and the one already picked are tried, straight at the handler, which must
    // ignore them by the phase.
    Form.CardClick(3);
    Form.CardClick(2);
    EXPECT_EQ(Form.Stake, stake);
    EXPECT_EQ(Random.Count, draws);
    EXPECT_EQ(Form.Phase(), TPhase::PickShown);
}

TEST_F(DoubleGame, PickTurnsEveryCardFaceUp) {
    OfferWin(10);
    NextDeal({"5P", "6P", "7P", "8P", "9P", "10P"});
    Form.ButtonDoubleClick();
    Form.CardClick(4);
    const char* faces[] = {"5P", "6P", "7P", "8P", "9P", "10P"};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(Form.CardImage(k)->Picture(), faces[k - 1]) << k;
        EXPECT_EQ(Form.CardFaceUp[k], 1) << k;
    }
    EXPECT_EQ(Form.Stake, 20) << "the 8 beats the 5";
    EXPECT_FALSE(IsSet(Form.AwaitingPick));
}

// The tie left the cards face up, so position 2 showing its back proves that the new deal closes
// it again.
TEST_F(DoubleGame, DealAfterATieRedealsAllSixCards) {
    OfferWin(10);
    Tie();
    NextDeal({"KB", "2C", "3C", "4C", "5C", "6C"});
    Form.ButtonDoubleAgainClick();
    EXPECT_EQ(Form.Cards[1], Card("KB"));
    EXPECT_EQ(Form.Cards[6], Card("6C"));
    EXPECT_EQ(Form.CardImage(1)->Picture(), "KB");
    EXPECT_EQ(Form.CardImage(2)->Picture(), "RUB10");
}

TEST_F(DoubleGame, TheBetReadAtEachDealMovesTheDealerThreshold) {
    OfferWin(100); // Bet 48: 100 is below ten bets
    // The bet changes after the win is offered. Ten bets drop from 480 to 10, so a stake of 100
    // now restricts the dealer; a bet remembered from the offer would let the 2 stand.
    Form.Line = 1;
    Form.Mul = 1;
    Form.UpdateDisplay(); // Bet 1: now 100 is above
    // Seven draws for six cards: the 2 is refused as the dealer's card and the 9 takes its place.
    NextDeal({"2P", "9P", "3P", "4P", "5P", "6P", "7P"});
    Form.ButtonDoubleClick();
    EXPECT_EQ(Form.Cards[1], Card("9P")) << "the 2 was drawn again";
}

struct RestoreCase {
    const char* Name;
    TFlag AwaitingPick;
    TFlag CardFaceUp[6];
    int32_t PendingWin, Stake;
    // Whether both buttons that follow a pick are shown.
    bool Buttons;
    // The possible win as text: twice the stake, limited to 64 times the win. A stake of 40 gives
    // 80, and 640 at the cap stays 640.
    const char* DoubleBet;
};

class RestoreView : public DoubleGame, public testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreView, ShowsTheStoredDealAsItWas) {
    const auto& c = GetParam();
    OfferWin(c.PendingWin);
    const char* cards[] = {"QC", "2P", "KP", "7B", "AT", "10C"};
    // The fields are set as loading would leave them, without a deal, so what is checked below
    // comes from RestoreDoubleView.
    for (int k = 1; k <= 6; ++k) {
        Form.Cards[k] = Card(cards[k - 1]);
        Form.CardFaceUp[k] = c.CardFaceUp[k - 1];
    }
    Form.AwaitingPick = c.AwaitingPick;
    Form.Stake = c.Stake;
    Form.StakeCap = 64 * c.PendingWin;
    // A caption left from a finished game, which the restore must replace with Take Win.
    Form.ButtonEndDouble->SetCaption("Return");
    Form.RestoreDoubleView();

    for (TControl* ctl : Form.MachinePanel) EXPECT_FALSE(ctl->Visible()) << ctl->Name;
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(Form.CardImage(k)->Picture(), c.CardFaceUp[k - 1] ? cards[k - 1] : "RUB10")
            << c.Name << " position " << k;
    EXPECT_EQ(Form.ButtonDoubleAgain->Visible(), c.Buttons) << c.Name;
    EXPECT_EQ(Form.ButtonEndDouble->Visible(), c.Buttons) << c.Name;
    EXPECT_EQ(Form.ButtonDoubleAgain->Caption(), "Double");
    EXPECT_EQ(Form.ButtonEndDouble->Caption(), "Take Win") << c.Name;
    EXPECT_EQ(Form.NumStakeCap->Caption(), std::to_string(64 * c.PendingWin)) << c.Name;
    EXPECT_EQ(Form.NumYourBet->Caption(), std::to_string(c.PendingWin) + "     ") << c.Name;
    EXPECT_EQ(Form.NumStake->Caption(), std::to_string(c.Stake) + "     ") << c.Name;
    EXPECT_EQ(Form.NumCanWin->Caption(), std::string(c.DoubleBet) + "     ") << c.Name;
    // Showing the deal must not change the stored flags.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(Form.CardFaceUp[k], c.CardFaceUp[k - 1]) << c.Name;
}

// At the cap the restart offers both buttons: the player may deal again.
INSTANTIATE_TEST_SUITE_P(
    StoredPhases, RestoreView,
    testing::Values(RestoreCase{"awaiting the pick", 1, {1, 0, 0, 0, 0, 0}, 10, 40, false, "80"},
                    RestoreCase{"pick shown", 0, {1, 1, 1, 1, 1, 1}, 10, 40, true, "80"},
                    RestoreCase{"at the cap", 0, {1, 1, 1, 1, 1, 1}, 10, 640, true, "640"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "pick shown"
        // becomes pick_shown.
        std::string name = info.param.Name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// A deal after a restart at the cap cannot raise the stake.
struct CapDealCase {
    const char* Name;
    const char* Dealer;
    const char* Picked;
    // The stake held after the pick, which is also the amount credited when the game ends.
    int32_t Stake;
    const char* Shown; // the stake as the pick made it
    bool DoubleAgain;
    const char* TakeCaption;
};
// GoogleTest finds this through the type's own namespace and prints the name instead of the raw
// bytes of the case.
void PrintTo(const CapDealCase& c, std::ostream* out) {
    *out << c.Name;
}

class DealAtTheCap : public DoubleGame, public testing::WithParamInterface<CapDealCase> {};

TEST_P(DealAtTheCap, APickAfterARestartThereKeepsTheStakeAtTheCap) {
    const auto& c = GetParam();
    OfferWin(10);
    Form.Stake = 640;
    Form.StakeCap = 640;
    Form.RestoreDoubleView();
    // A stake of 640 is above ten bets of 48, so the dealer's card is restricted here; the 9 and
    // the king are high enough to stand.
    NextDeal({c.Dealer, c.Picked, "2T", "3T", "4T", "5T"});
    Form.ButtonDoubleAgain->Click();
    ASSERT_EQ(Form.Phase(), TPhase::AwaitPick);
    Form.CardImage(2)->Click();
    ASSERT_EQ(Form.Phase(), TPhase::PickShown);
    EXPECT_EQ(Form.Stake, c.Stake);
    EXPECT_EQ(Form.StakeCap, 640);
    // A win shows 1280, the doubled stake, while the stake held is cut back to 640.
    EXPECT_EQ(Form.NumStake->Caption(), std::string(c.Shown) + "     ");
    EXPECT_EQ(Form.ButtonDoubleAgain->Visible(), c.DoubleAgain);
    // The door for clicks must agree with what is visible.
    EXPECT_EQ(Form.Offers(*Form.ButtonDoubleAgain), c.DoubleAgain);
    EXPECT_TRUE(Form.ButtonEndDouble->Visible());
    EXPECT_EQ(Form.ButtonEndDouble->Caption(), c.TakeCaption);
    const int32_t credit = Form.Credit;
    Form.ButtonEndDouble->Click();
    // For the won case this adds 640, not the 1280 on display.
    EXPECT_EQ(Form.Credit, credit + c.Stake);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, DealAtTheCap,
    testing::Values(CapDealCase{"Won", "9P", "AP", 640, "1280", false, "Return"},
                    CapDealCase{"Tie", "9P", "9C", 640, "640", true, "Take Win"},
                    CapDealCase{"Lost", "KB", "3P", 0, "0", false, "Return"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DoubleGame, EachCardShowsWhatItsFlagSaysWhateverItShowedBefore) {
    OfferWin(10);
    Form.ButtonDouble->Click();
    const char* cards[] = {"QC", "2P", "KP", "7B", "AT", "10C"};
    for (int turn = 0; turn < 2; ++turn) {
        for (int k = 1; k <= 6; ++k) {
            Form.Cards[k] = Card(cards[k - 1]);
            // Odd positions are face up in the first turn and even ones in the second, so each
            // card changes sides between the two.
            Form.CardFaceUp[k] = (k + turn) % 2;
        }
        Form.ShowDoubleState();
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(Form.CardImage(k)->Picture(), (k + turn) % 2 ? cards[k - 1] : "RUB10")
                << "turn " << turn << ", position " << k;
    }
}

TEST_F(DoubleGame, ADamagedStoredCardShowsItsBack) {
    OfferWin(10);
    Form.AwaitingPick = 1;
    Form.CardFaceUp[1] = 1;
    // Neither 77 nor -3 is a card number, so there is no face to show even with the flag set.
    Form.Cards[1] = 77;
    Form.Cards[2] = -3;
    Form.RestoreDoubleView();
    EXPECT_EQ(Form.CardImage(1)->Picture(), "RUB10");
    Form.CardClick(2); // judged by the rank rule, without fault
    EXPECT_EQ(Form.CardImage(2)->Picture(), "RUB10");
    EXPECT_EQ(Form.Phase(), TPhase::PickShown);
}

TEST_F(DoubleGame, EnteredFromARealSpin) {
    Form.Credit = 1;
    SpinTo(17, 13, 10); // line 1 pays 200
    ASSERT_EQ(Form.Phase(), TPhase::WinOffer);
    NextDeal({"9P", "AP", "2T", "3T", "4T", "5T"}); // 200 >= ten bets: the dealer's 9 stands
    Form.ButtonDouble->Click();
    Form.CardImage(2)->Click();
    EXPECT_EQ(Form.Stake, 400);
    Form.ButtonEndDouble->Click();
    // The spin used up the credit of 1, so the 400 is the doubled win alone.
    EXPECT_EQ(Form.Credit, 400);
    EXPECT_TRUE(Host.Errors.empty());
}

struct ResumeCase {
    const char* Name;
    int32_t PendingWin, Stake;
    TFlag AwaitingPick;
    TPhase Phase;
};

class Resume : public FormTest, public testing::WithParamInterface<ResumeCase> {};

TEST_P(Resume, StoredPhaseComesBackAsItWasLeft) {
    const auto& c = GetParam();
    Form.Line = 8;
    Form.Stops[1] = 17, Form.Stops[2] = 13, Form.Stops[3] = 10;
    Form.PendingWin = c.PendingWin;
    Form.Stake = c.Stake;
    Form.StakeCap = 64 * c.PendingWin;
    Form.AwaitingPick = c.AwaitingPick;
    for (int k = 1; k <= 6; ++k) {
        Form.Cards[k] = k * 7;
        // While a pick is awaited just the dealer's card is open; otherwise all six are.
        Form.CardFaceUp[k] = IsSet(c.AwaitingPick) ? k == 1 : 1;
    }
    // A marker: resuming with a pending win resets it to 0, and resuming without one leaves it at
    // 99.
    Form.Win = 99;
    if (c.PendingWin == 0)
        for (int32_t d : {0, 0, 0, 0, 0, 0}) Random.Push(d); // new stops, then the silent spin
    Form.ResumePlay();

    EXPECT_EQ(Form.Phase(), c.Phase) << c.Name;
    if (c.PendingWin > 0) {
        EXPECT_EQ(Form.Stops[1], 17) << c.Name << ": the stops of the win stay";
        EXPECT_EQ(Form.Cell(1, 1)->Color(), clRed) << c.Name << ": its lines are marked again";
        EXPECT_EQ(Form.LineWinLabel(1)->Caption(), "- 200") << c.Name;
        EXPECT_EQ(Form.Win, 0) << c.Name;
    } else {
        EXPECT_EQ(Random.Left(), 0u) << c.Name << ": stops drawn anew and spun";
        EXPECT_EQ(Form.Win, 99) << c.Name;
    }
    const bool doublePanel = c.Phase == TPhase::AwaitPick || c.Phase == TPhase::PickShown;
    EXPECT_EQ(Form.CardImage(1)->Visible(), doublePanel) << c.Name;
    EXPECT_EQ(Form.ButtonStart->Visible(), c.Phase == TPhase::Ready) << c.Name;
    EXPECT_EQ(Form.CardImage(1)->Picture(), doublePanel ? CardPicture(7) : "") << c.Name;
}

// What a restart shows for each phase in which a run can end.
INSTANTIATE_TEST_SUITE_P(Phases, Resume,
                         testing::Values(ResumeCase{"WinOffer", 200, 0, 0, TPhase::WinOffer},
                                         ResumeCase{"AwaitPick", 200, 200, 1, TPhase::AwaitPick},
                                         ResumeCase{"PickShown", 200, 400, 0, TPhase::PickShown},
                                         ResumeCase{"AtTheCap", 200, 12800, 0, TPhase::PickShown},
                                         ResumeCase{"Lost", 0, 0, 0, TPhase::Ready}),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {
struct KeyPick {
    char Key;
    int Position; // the card the key turns; 0: the key picks nothing
};
void PrintTo(const KeyPick& pick, std::ostream* out) {
    *out << "key " << pick.Key;
}
class PickByKey : public DoubleGame, public testing::WithParamInterface<KeyPick> {};
} // namespace

TEST_P(PickByKey, DigitsOneToFivePickTheClosedCardsLeftToRight) {
    const KeyPick& pick = GetParam();
    OfferWin(10);
    NextDeal({"9P", "AP", "AB", "AC", "AT", "KP"});
    Form.ButtonDoubleClick();
    // OnKey only names the control for the key; nothing is picked until that control is clicked.
    TControl* const pressed = Form.OnKey(pick.Key);
    EXPECT_EQ(pressed, pick.Position != 0 ? Form.CardImage(pick.Position) : nullptr)
        << "key " << pick.Key;
    if (pressed) pressed->Click(); // as the window does: through the door of every click
    if (pick.Position == 0) {
        EXPECT_EQ(Form.Phase(), TPhase::AwaitPick) << "key " << pick.Key;
        return;
    }
    EXPECT_EQ(Form.Phase(), TPhase::PickShown) << "key " << pick.Key;
    EXPECT_EQ(Form.Stake, 20) << "every closed card beats the 9";
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(Form.CardImage(k)->Marked(), k == pick.Position)
            << "key " << pick.Key << ", image " << k;
}

// Position 1 is the dealer's card, so key 1 turns position 2 and key 5 position 6. The keys 0 and
// 6 lie just outside the range.
INSTANTIATE_TEST_SUITE_P(Keys, PickByKey,
                         testing::Values(KeyPick{'1', 2}, KeyPick{'2', 3}, KeyPick{'3', 4},
                                         KeyPick{'4', 5}, KeyPick{'5', 6}, KeyPick{'0', 0},
                                         KeyPick{'6', 0}));

TEST_F(DoubleGame, DigitKeysPickNothingOutsideADeal) {
    EXPECT_EQ(Form.OnKey('1'), nullptr) << "machine panel, no win";
    OfferWin(10);
    EXPECT_EQ(Form.OnKey('1'), nullptr) << "win offered";
    Won();
    EXPECT_EQ(Form.OnKey('3'), nullptr) << "cards shown";
    EXPECT_EQ(Form.Stake, 20);
    // Key 3 stands for position 4, so a mark there would mean the key had acted.
    EXPECT_FALSE(Form.CardImage(4)->Marked());
}

TEST_F(DoubleGame, TheMarkOfThePickedCardGoesWithTheNextDeal) {
    OfferWin(10);
    Won();
    ASSERT_TRUE(Form.CardImage(2)->Marked());
    NextDeal({"9P", "AP", "2T", "3T", "4T", "5T"});
    Form.ButtonDoubleAgainClick();
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(Form.CardImage(k)->Marked()) << "image " << k;
}

namespace {
// What the panel says above the cards after a run of picks from a win of 10.
struct THintCase {
    const char* Name;
    // The picks to play in order, as pointers to the helpers of DoubleGame. An empty list means
    // dealt but not yet picked.
    std::vector<void (DoubleGame::*)()> Picks;
    const char* Hint;
};
void PrintTo(const THintCase& c, std::ostream* out) {
    *out << c.Name;
}
class DoubleHintShown : public DoubleGame, public testing::WithParamInterface<THintCase> {};
} // namespace

TEST_P(DoubleHintShown, SaysWhatToDoAndWhatThePickDid) {
    const THintCase& c = GetParam();
    OfferWin(10);
    for (auto pick : c.Picks) (this->*pick)();
    // The helpers deal for themselves, so a case without picks needs its own deal to open the
    // panel.
    if (c.Picks.empty()) {
        NextDeal({"QC", "2P", "3P", "4P", "5P", "6P"});
        Form.ButtonDoubleClick();
    }
    EXPECT_EQ(Form.LabelDoubleHint->Caption(), c.Hint) << c.Name;
    EXPECT_TRUE(Form.LabelDoubleHint->Visible()) << c.Name;
    if (c.Picks.empty()) return; // the pick is awaited: nothing ends the game yet
    Form.ButtonEndDoubleClick();
    EXPECT_FALSE(Form.LabelDoubleHint->Visible()) << c.Name << ": it goes with the panel";
}

INSTANTIATE_TEST_SUITE_P(
    Picks, DoubleHintShown,
    testing::Values(THintCase{"Dealt", {}, "Pick a card: click it or press 1 to 5"},
                    THintCase{"Won", {&DoubleGame::Won}, "Won: the stake is doubled"},
                    THintCase{"Tied", {&DoubleGame::Tie}, "Tie: the stake stays"},
                    THintCase{"Lost", {&DoubleGame::Lost}, "Lost: the stake is gone"},
                    THintCase{"Capped",
                              {&DoubleGame::Won, &DoubleGame::Won, &DoubleGame::Won,
                               &DoubleGame::Won, &DoubleGame::Won, &DoubleGame::Won},
                              "Won: the stake has reached its most"}),
    [](const auto& info) { return std::string(info.param.Name); });
