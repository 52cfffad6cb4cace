#include <algorithm>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "machine/Reels.h"

namespace {

struct MoveCase {
    int32_t Draws[3];
    int32_t End[3];
    int32_t Steps;
};
} // namespace

class SpinMoves : public FormTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(SpinMoves, ReelsStepDownReelOneStoppingFirst) {
    const auto& c = GetParam();
    Form.Credit = 10;
    for (int32_t d : c.Draws) Random.Push(d);
    Form.ButtonStartClick();
    for (int reel = 1; reel <= 3; ++reel) {
        EXPECT_EQ(Form.Stops[reel], c.End[reel - 1]) << "reel " << reel;
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(Form.Cell(reel, row)->Caption(),
                      StopText(ReelStrip(reel), Form.Stops[reel] + row - 2))
                << "reel " << reel << " row " << row;
    }
    // One pause per step, after reel 3; every moved cell is drawn at once.
    EXPECT_EQ(std::count(Host.Log.begin(), Host.Log.end(), "pause 20"), c.Steps);
    EXPECT_EQ(std::count(Host.Log.begin(), Host.Log.end(), "repaint Cell_3_3"), c.Steps);
    const int32_t moves1 = c.Draws[0] + 9;
    EXPECT_EQ(std::count(Host.Log.begin(), Host.Log.end(), "repaint Cell_1_2"), moves1);
    EXPECT_EQ(Random.Left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(WorkedMoves, SpinMoves,
                         testing::Values(MoveCase{{0, 0, 0}, {11, 1, 28}, 30},
                                         MoveCase{{49, 29, 14}, {38, 37, 12}, 122}));

TEST_F(FormTest, StartChargesTheBetAndShowsItBeforeTheReelsTurn) {
    Form.Credit = 1;
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    Form.ButtonStartClick();
    EXPECT_EQ(Form.Credit, 0);
    EXPECT_EQ(Form.StartCount, 1);
    const auto firstCredit = std::find(Host.Log.begin(), Host.Log.end(), "repaint NumCredit");
    const auto firstPause = std::find(Host.Log.begin(), Host.Log.end(), "pause 20");
    EXPECT_LT(firstCredit, firstPause);
}

TEST_F(FormTest, RefusedSpinClearsTheMarksAndChangesNothingElse) {
    Form.Credit = 1;
    SpinTo(17, 13, 10);
    Form.ButtonTakeWinClick();
    SetBet(8, 6, 40);
    for (int k = 1; k <= 8; ++k) Form.LineWinLabel(k)->SetCaption("x");
    Form.Cell(1, 1)->SetColor(clRed);
    Form.Win = 5;
    Host.Log.clear();
    const int32_t stops[3] = {Form.Stops[1], Form.Stops[2], Form.Stops[3]};

    Form.ButtonStartClick();
    EXPECT_EQ(Form.Credit, 40);
    EXPECT_EQ(Form.StartCount, 1);
    EXPECT_EQ(Form.Win, 0);
    EXPECT_EQ(Form.PendingWin, 0);
    for (int reel = 1; reel <= 3; ++reel) {
        EXPECT_EQ(Form.Stops[reel], stops[reel - 1]);
        for (int row = 1; row <= 3; ++row) EXPECT_EQ(Form.Cell(reel, row)->Color(), clWhite);
    }
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(Form.LineWinLabel(k)->Caption(), NoLineWin) << k;
    EXPECT_EQ(Random.Count, 3) << "no draw for a refused spin";
    // Only the cleared line labels were drawn: no refresh, so "Win:" still shows the old value.
    EXPECT_EQ(Host.Log.size(), 8u);
    EXPECT_EQ(Form.Phase(), TPhase::Ready);
}

TEST_F(FormTest, EveryLinePlayedAtMultiplierTwo) {
    SetBet(8, 2, 16);
    SpinTo(17, 13, 10);
    EXPECT_EQ(Form.PendingWin, 630);
    EXPECT_EQ(Form.Credit, 0);
    for (int reel = 1; reel <= 3; ++reel)
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(Form.Cell(reel, row)->Color(), reel == 2 && row == 3 ? clWhite : clRed)
                << "reel " << reel << " row " << row;
    const std::string texts[8] = {"- 200x2     ", "- 5x2     ", NoLineWin, "\\ 100x2     ",
                                  NoLineWin,      "5x2     ",   NoLineWin, "5x2     "};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(Form.LineWinLabel(k)->Caption(), texts[k - 1]) << k;
    EXPECT_EQ(Form.Phase(), TPhase::WinOffer);
    EXPECT_FALSE(Form.ButtonStart->Visible());
    EXPECT_TRUE(Form.ButtonDouble->Visible());
    EXPECT_TRUE(Form.ButtonTakeWin->Visible());
    EXPECT_TRUE(Form.NumPendingWin->Visible());
    EXPECT_EQ(Form.NumPendingWin->Caption(), "630");
}

TEST_F(FormTest, RisingDiagonalMarksItsOwnCellsAndWritesItsSlash) {
    // Stops 1, 3, 9 win on line 5 alone: 7, 7, JP from bottom left to top right. Caught a
    // line 5 that read reel 3's middle cell instead of its top cell.
    SetBet(5, 3, 15);
    SpinTo(1, 3, 9);
    EXPECT_EQ(Form.PendingWin, 2400);
    for (int reel = 1; reel <= 3; ++reel)
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(Form.Cell(reel, row)->Color(), reel + row == 4 ? clRed : clWhite)
                << "reel " << reel << " row " << row;
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(Form.LineWinLabel(k)->Caption(), k == 5 ? "/ 800x3     " : NoLineWin) << k;
}

TEST_F(FormTest, ThreeLinesAtMultiplierOneHaveNoTimesPart) {
    SetBet(3, 1, 3);
    SpinTo(17, 13, 10);
    EXPECT_EQ(Form.PendingWin, 205);
    EXPECT_EQ(Form.LineWinLabel(1)->Caption(), "- 200");
    EXPECT_EQ(Form.LineWinLabel(2)->Caption(), "- 5");
    EXPECT_EQ(Form.LineWinLabel(3)->Caption(), NoLineWin);
    EXPECT_EQ(Form.Cell(1, 1)->Color(), clRed); // top row won
    EXPECT_EQ(Form.Cell(1, 3)->Color(), clWhite);
}

TEST_F(FormTest, ALineNotPlayedIsNeitherPaidNorMarked) {
    // Stops 17, 13, 10 win on the top row (line 2) too; with one line only line 1 counts.
    Form.Credit = 1;
    SpinTo(17, 13, 10);
    EXPECT_EQ(Form.PendingWin, 200);
    EXPECT_EQ(Form.LineWinLabel(2)->Caption(), NoLineWin);
    EXPECT_EQ(Form.Cell(1, 1)->Color(), clWhite);
    EXPECT_EQ(Form.Cell(2, 2)->Color(), clRed);
}

TEST_F(FormTest, ANonWinningSpinStaysReady) {
    Form.Credit = 1;
    SpinTo(1, 1, 1);
    EXPECT_EQ(Form.PendingWin, 0);
    EXPECT_EQ(Form.Phase(), TPhase::Ready);
    EXPECT_TRUE(Form.ButtonStart->Visible());
    EXPECT_FALSE(Form.ButtonDouble->Visible());
}

TEST_F(FormTest, APendingWinOnlyRedrawsTheStops) {
    Form.PendingWin = 10;
    Form.Stops[1] = 2, Form.Stops[2] = 13, Form.Stops[3] = 5;
    Form.SpinReels(false);
    EXPECT_EQ(Random.Count, 0);
    EXPECT_EQ(Form.Stops[1], 2);
    EXPECT_EQ(Form.Cell(1, 2)->Caption(), "JP");
    EXPECT_EQ(Form.Cell(2, 2)->Caption(), "JP");
    EXPECT_EQ(Form.Cell(3, 2)->Caption(), "JP");
    EXPECT_EQ(Form.Cell(2, 3)->Caption(), "");
    EXPECT_TRUE(Host.Log.empty());
}

TEST_F(FormTest, SilentSpinMovesLikeTheAnimatedOneWithoutDrawingOrPausing) {
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    Form.SpinReels(false);
    EXPECT_EQ(Form.Stops[1], 11);
    EXPECT_EQ(Form.Stops[2], 1);
    EXPECT_EQ(Form.Stops[3], 28);
    EXPECT_TRUE(Host.Log.empty());
}

TEST_F(FormTest, DamagedStopsSpinWithoutLeavingTheStrip) {
    Form.Stops[1] = INT32_MIN;
    Form.Stops[2] = INT32_MAX;
    Form.Stops[3] = 0;
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    Form.SpinReels(false);
    EXPECT_EQ(Form.Stops[1], 38 - 8);
    EXPECT_EQ(Form.Stops[2], INT32_MAX - 19);
    EXPECT_EQ(Form.Stops[3], 38 - 29);
    EXPECT_EQ(Form.Cell(2, 2)->Caption(), StopText(Reel2, INT32_MAX - 19));
}

namespace {
// Everything a spin leaves behind that the player can see or is paid.
struct SpinOutcome {
    int32_t Stops[3], PendingWin, Credit, StartCount, Line, Mul;
    std::vector<std::string> Cells, WinLines;
    std::vector<TColor> Colors;
    TBytes Stored; // the recovery file once the reels stand
};
bool operator==(const SpinOutcome& a, const SpinOutcome& b) {
    return std::equal(a.Stops, a.Stops + 3, b.Stops) && a.PendingWin == b.PendingWin &&
           a.Credit == b.Credit && a.StartCount == b.StartCount && a.Line == b.Line &&
           a.Mul == b.Mul && a.Cells == b.Cells && a.WinLines == b.WinLines &&
           a.Colors == b.Colors && a.Stored == b.Stored;
}
void PrintTo(const SpinOutcome& o, std::ostream* out) {
    *out << "stops " << o.Stops[0] << "," << o.Stops[1] << "," << o.Stops[2] << " win "
         << o.PendingWin << " credit " << o.Credit << " spins " << o.StartCount << " bet " << o.Line
         << "x" << o.Mul << " cells";
    for (const std::string& cell : o.Cells) *out << " " << cell;
    *out << " stored";
    for (uint8_t byte : o.Stored) *out << " " << static_cast<int>(byte);
}

// A fresh machine with every line played at x2 and 100 credit, its reels aimed at the worked
// example's stops (17, 13, 10: a win of 630), on the screen.
void ReadyForTheWorkedSpin(TGameWindow& form) {
    form.HideDoublePanel();
    static_cast<TMachineState&>(form) = FreshMachine();
    form.Line = 8;
    form.Mul = 2;
    form.Credit = 100;
    AimSpin(form, 17, 13, 10);
    form.UpdateDisplay();
}

// A winning spin with every line played at x2 (the worked example: 630), cut short by the
// player during the pause given, 0 for never. With `clicked`, that control is clicked at
// every pause, through the door and straight at its handler, and `held` tells whether the
// recovery file kept the bytes stored at the press through every pause.
SpinOutcome PlaySpin(int hurryAtPause, std::vector<std::string>* log = nullptr,
                     const char* clicked = nullptr, bool* held = nullptr) {
    THeadlessHost host;
    TFixedRandom random;
    TMemoryStorage storage;
    TGameWindow form(host, random, storage.Store);
    ReadyForTheWorkedSpin(form);
    for (int32_t d : {0, 0, 0}) random.Push(d);
    host.Log.clear();
    host.HurryAtPause = hurryAtPause;
    const std::string path = storage.Store.Recovery.Path();
    TBytes atThePress;
    if (held) *held = true;
    host.DuringPause = [&](int pause) {
        if (pause == 1) atThePress = storage.Files.Files[path];
        if (held && storage.Files.Files[path] != atThePress) *held = false;
        if (!clicked) return;
        TControl* control = form.FindControl(clicked);
        for (int32_t d : {7, 12, 25, 38, 51, 0}) random.Push(d); // a deal, should one be made
        control->Click();
        control->OnClick();
        if (held && storage.Files.Files[path] != atThePress) *held = false;
    };
    form.ButtonStart->Click();
    SpinOutcome outcome{{form.Stops[1], form.Stops[2], form.Stops[3]},
                        form.PendingWin,
                        form.Credit,
                        form.StartCount,
                        form.Line,
                        form.Mul,
                        {},
                        {},
                        {},
                        storage.Files.Files[path]};
    for (int reel = 1; reel <= 3; ++reel)
        for (int row = 1; row <= 3; ++row) {
            outcome.Cells.push_back(form.Cell(reel, row)->Caption());
            outcome.Colors.push_back(form.Cell(reel, row)->Color());
        }
    for (int k = 1; k <= 8; ++k) outcome.WinLines.push_back(form.LineWinLabel(k)->Caption());
    if (log) *log = host.Log;
    return outcome;
}
} // namespace

class SpinCutShort : public testing::TestWithParam<int> {};

TEST_P(SpinCutShort, EndsAtTheDrawnStopsWithTheSameWin) {
    const int hurryAt = GetParam();
    const SpinOutcome unhurried = PlaySpin(0);
    ASSERT_EQ(unhurried.PendingWin, 630);
    std::vector<std::string> log;
    EXPECT_EQ(PlaySpin(hurryAt, &log), unhurried) << "cut short during pause " << hurryAt;
    // No pause after the one that was cut short; the nine cells are drawn once more at the
    // end, with the stops they came to.
    EXPECT_EQ(std::count(log.begin(), log.end(), "pause 20"), hurryAt);
    const auto lastPause = std::find(log.rbegin(), log.rend(), "pause 20").base();
    std::vector<std::string> after(lastPause, log.end());
    for (int reel = 1; reel <= 3; ++reel)
        for (int row = 1; row <= 3; ++row) {
            const std::string name =
                "repaint Cell_" + std::to_string(reel) + "_" + std::to_string(row);
            EXPECT_EQ(std::count(after.begin(), after.end(), name), 1)
                << name << " after the spin was cut short during pause " << hurryAt;
        }
}

// The spin to 17, 13, 10 from these stops takes 30 steps: cut at the first, within, at the last.
INSTANTIATE_TEST_SUITE_P(Pauses, SpinCutShort, testing::Values(1, 12, 29, 30));

// Caught a spin that paid for a bet it never charged: clicks sent to the window during the
// animation ran their handlers between two steps, and the win was worked out again at the
// end from the lines and multiplier they had set, over the outcome stored at the press.
class SpinWithClicks : public testing::TestWithParam<const char*> {};

TEST_P(SpinWithClicks, PaysExactlyTheOutcomeStoredAtThePress) {
    const SpinOutcome alone = PlaySpin(0);
    ASSERT_EQ(alone.PendingWin, 630);
    bool held = false;
    EXPECT_EQ(PlaySpin(0, nullptr, GetParam(), &held), alone) << GetParam() << " at every step";
    EXPECT_TRUE(held) << GetParam() << ": the stored outcome was overwritten during the spin";
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SpinWithClicks,
                         testing::Values("ButtonLine1", "ButtonLine8", "ButtonMul6", "ButtonStart",
                                         "ButtonTakeWin", "ButtonCoin500", "ButtonPayOut",
                                         "ButtonDouble", "ButtonDoubleAgain", "ButtonEndDouble",
                                         "Card2"),
                         [](const auto& info) { return std::string(info.param); });

namespace {
// A host whose drawing fails at one pause of the animation (out of memory, a lost display).
class TFailingHost : public THeadlessHost {
public:
    bool Pause(int milliseconds) override {
        if (++Failing == 5) throw std::runtime_error("drawing failed");
        return THeadlessHost::Pause(milliseconds);
    }
    int Failing = 0;
};
} // namespace

// Caught an animation cut off by an error that left the reels half way and the win unpaid,
// for the next change to store over the outcome stored at the press.
TEST(SpinInterrupted, StandsAtTheStoredOutcomeAndPaysIt) {
    TFailingHost host;
    TFixedRandom random{0, 0, 0};
    TMemoryStorage storage;
    TGameWindow form(host, random, storage.Store);
    ReadyForTheWorkedSpin(form);
    form.ButtonStart->Click();
    ASSERT_EQ(host.Errors, std::vector<std::string>{"drawing failed"});
    const TBytes atThePress = storage.Files.Files[storage.Store.Recovery.Path()];
    EXPECT_EQ(form.Stops[1], 17);
    EXPECT_EQ(form.Stops[3], 10);
    EXPECT_EQ(form.Cell(3, 2)->Caption(), StopText(Reel3, 10));
    EXPECT_EQ(form.PendingWin, 630);
    EXPECT_EQ(form.Phase(), TPhase::WinOffer);
    form.ButtonTakeWin->Click();
    EXPECT_EQ(form.Credit, 84 + 630);
    EXPECT_NE(storage.Files.Files[storage.Store.Recovery.Path()], atThePress);
}
