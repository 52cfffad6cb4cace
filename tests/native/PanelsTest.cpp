/*
 * Checks what the form's panel calls and UpdateDisplay do to its controls. The panel tests switch
 * whole lists of controls on and off. The display tests set the form's numbers directly, call
 * UpdateDisplay once they are in place, then read captions, colours and the host's repaint log.
 * What a refresh must leave alone is tested as well.
 */
#include <set>

#include "FormFixture.h"
#include "common/NumText.h"

TEST_F(FormTest, TheTwoPanelsPartitionTheWindow) {
    EXPECT_EQ(Form.MachinePanel.size(), 83u);
    EXPECT_EQ(Form.DoublePanel.size(), 17u);
    std::set<TControl*> seen;
    // insert reports false for a pointer already in the set, so a control listed twice, in one
    // panel or across both, fails under its own name.
    for (auto* list : {&Form.MachinePanel, &Form.DoublePanel})
        for (TControl* control : *list) EXPECT_TRUE(seen.insert(control).second) << control->Name;
    // With no repeats, 83 + 17 gives 100 distinct controls, and the form must hold just as many.
    EXPECT_EQ(seen.size(), Form.Controls().size());
}

TEST_F(FormTest, PanelOperationsShowAndHideWholePanels) {
    // The double panel is shown before the machine panel is hidden, so the checks below also prove
    // that hiding one leaves the other visible.
    Form.ShowDoublePanel();
    Form.HideMachinePanel();
    for (TControl* c : Form.MachinePanel) EXPECT_FALSE(c->Visible()) << c->Name;
    for (TControl* c : Form.DoublePanel) EXPECT_TRUE(c->Visible()) << c->Name;

    // Buttons whose visibility handlers also set one by one come back with the panel.
    Form.ShowMachinePanel();
    for (TControl* c : Form.MachinePanel) EXPECT_TRUE(c->Visible()) << c->Name;
    Form.HideDoublePanel();
    for (TControl* c : Form.DoublePanel) EXPECT_FALSE(c->Visible()) << c->Name;
}

TEST_F(FormTest, ShowDoublePanelRestoresTakeWinCaptionHideDoesNot) {
    // A caption other than "Take Win" is needed here, or the test could not tell a restored
    // caption from an untouched one.
    Form.ButtonEndDouble->SetCaption("Return");
    Form.HideDoublePanel();
    EXPECT_EQ(Form.ButtonEndDouble->Caption(), "Return");
    Form.ShowDoublePanel();
    EXPECT_EQ(Form.ButtonEndDouble->Caption(), "Take Win");
}

struct BetCase {
    int32_t Line, Mul;
    const char* Text;
};

class BetText : public FormTest, public testing::WithParamInterface<BetCase> {};

TEST_P(BetText, ShowsTheProductAndTheFactorsWithAMultiplier) {
    const auto& c = GetParam();
    Form.Line = c.Line;
    Form.Mul = c.Mul;
    Form.UpdateDisplay();
    // Bet is not set by the test: UpdateDisplay has to work it out from Line and Mul.
    EXPECT_EQ(Form.Bet, c.Line * c.Mul);
    EXPECT_EQ(Form.NumBet->Caption(), c.Text) << "line " << c.Line << " mul " << c.Mul;
}

INSTANTIATE_TEST_SUITE_P(Bets, BetText,
                         testing::Values(BetCase{1, 1, "1     "}, BetCase{3, 1, "3     "},
                                         BetCase{1, 2, "1x2=2     "}, BetCase{8, 6, "8x6=48     "},
                                         BetCase{8, 1, "8     "}));

class Markers : public FormTest, public testing::WithParamInterface<int32_t> {};

TEST_P(Markers, PlayedLinesBlueOthersGrey) {
    Form.Line = GetParam();
    Form.UpdateDisplay();
    for (int k = 1; k <= 8; ++k) {
        const TLabel* marker = Label("LineMarker" + std::to_string(k));
        EXPECT_EQ(marker->Font().Color, k <= GetParam() ? clBlue : clGrayText)
            << "marker " << k << " with Line " << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, Markers, testing::Values(1, 4, 8));

TEST_F(FormTest, RefreshWritesEveryCounterAndRepaintsFourAtOnce) {
    Form.Credit = 35;
    Form.Win = -7;
    Form.PayOut = 1000;
    Form.PayIn = 2000;
    Form.StartCount = 12;
    Form.CoinsThisGame = 50;
    Form.PaidThisGame = 0;
    Form.PendingWin = 630;
    Form.UpdateDisplay();
    EXPECT_EQ(Form.NumCredit->Caption(), "35     ");
    EXPECT_EQ(Form.NumWin->Caption(), "-7     ");
    EXPECT_EQ(Form.NumPayOut->Caption(), "1000     ");
    EXPECT_EQ(Form.NumPayIn->Caption(), "2000     ");
    EXPECT_EQ(Form.NumStartCount->Caption(), "12     ");
    EXPECT_EQ(Form.NumCoinsThisGame->Caption(), "50     ");
    EXPECT_EQ(Form.NumPaidThisGame->Caption(), "0     ");
    // The pending win is the one number here shown without the five trailing blanks.
    EXPECT_EQ(Form.NumPendingWin->Caption(), "630");
    // The whole log is compared, so an extra repaint, a missing one or a different order fails,
    // even though other counters changed too.
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"repaint NumBet", "repaint NumCredit",
                                                  "repaint NumWin", "repaint NumStartCount"}));

    // A second refresh must replace the old 630 with "0" rather than leave it standing.
    Form.PendingWin = 0;
    Form.Credit = -5;
    Form.UpdateDisplay();
    EXPECT_EQ(Form.NumPendingWin->Caption(), "0");
    EXPECT_EQ(Form.NumCredit->Caption(), "-5     ");
}

TEST_F(FormTest, RefreshLeavesReelsLineWinsDoubleAmountsAndVisibilityAlone) {
    Form.Cell(2, 2)->SetCaption("JP");
    Form.Cell(2, 2)->SetColor(clRed);
    Form.LineWinLabel(1)->SetCaption("- 200");
    Form.NumStake->SetCaption("40     ");
    // Visibility is remembered by index, which relies on Controls() keeping its order across the
    // refresh.
    std::vector<bool> visible;
    for (const auto& c : Form.Controls()) visible.push_back(c->Visible());
    Form.Line = 5;
    Form.UpdateDisplay();
    EXPECT_EQ(Form.Cell(2, 2)->Caption(), "JP");
    EXPECT_EQ(Form.Cell(2, 2)->Color(), clRed);
    EXPECT_EQ(Form.LineWinLabel(1)->Caption(), "- 200");
    EXPECT_EQ(Form.NumStake->Caption(), "40     ");
    for (size_t i = 0; i < visible.size(); ++i)
        EXPECT_EQ(Form.Controls()[i]->Visible(), visible[i]) << Form.Controls()[i]->Name;
}

TEST_F(FormTest, DamagedLineAndMultiplierDoNotOverflowTheBet) {
    Form.Line = 100000;
    Form.Mul = 100000;
    Form.UpdateDisplay();
    // The product, 10000000000, does not fit an int32_t, so Bet stops at 2147483647. The caption
    // still shows both factors as they were set, followed by the limited product.
    EXPECT_EQ(Form.Bet, INT32_MAX);
    EXPECT_EQ(Form.NumBet->Caption(), "100000x100000=" + NumText(INT32_MAX));
}
