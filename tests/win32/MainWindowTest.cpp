// The game's window on the real Win32 host: layout on the screen, stacking, keyboard, and
// whole moves played through window messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include "GameWindowFixture.h"
#include "Input.h"
#include "Pixels.h"
#include "RecordedErrors.h"
#include "Waiting.h"
#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "double/Cards.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/form/Application.h"
#include "platform/win32/form/FormWindow.h"
#include "platform/win32/paint/Bitmaps.h"
#include "platform/win32/paint/Fonts.h"
#include "store/MemoryStorage.h"
#include "support/AimSpin.h"
#include "support/FixedRandom.h"

namespace {

// The window, counting the pauses of the reel animation.
class TCountingWindow : public TFormWindow {
public:
    using TFormWindow::TFormWindow;
    bool Pause(int milliseconds) override {
        ++Pauses;
        return TFormWindow::Pause(milliseconds);
    }
    int Pauses = 0;
};

class MainWindow : public TGameWindowTest<TCountingWindow> {
protected:
    void Key(UINT key, bool shift = false) { PressKey(Window, key, shift); }
};

int CellWhite(const TPixels& shot, const TLabel* cell) {
    return shot.Count(cell->Left(), cell->Top(), cell->Left() + 73, cell->Top() + 72, White);
}
} // namespace

TEST_F(MainWindow, HasItsCaptionAndAFixedClientArea) {
    wchar_t caption[64] = {};
    GetWindowTextW(Window.Handle(), caption, 64);
    EXPECT_STREQ(caption, L"Ormanti - v. 1.00");
    RECT client;
    GetClientRect(Window.Handle(), &client);
    EXPECT_EQ(client.right, 601);
    EXPECT_EQ(client.bottom, 427);
    const LONG style = GetWindowLongW(Window.Handle(), GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(Random.Left() == 0) << "start-up took its six draws";
}

TEST_F(MainWindow, NineWhiteReelCellsAtTheirPlaces) {
    const TPixels shot = Screen(Window.Handle());
    const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));
    for (int reel = 1; reel <= 3; ++reel)
        for (int row = 1; row <= 3; ++row) {
            const TLabel* cell = Form.Cell(reel, row);
            // Most of the cell is white background; the symbol takes the rest.
            EXPECT_GT(CellWhite(shot, cell), 73 * 72 * 2 / 3) << cell->Name;
            EXPECT_EQ(shot.At(cell->Left() + 1, cell->Top() + 1), White) << cell->Name;
            EXPECT_EQ(shot.At(cell->Left() + 72, cell->Top() + 71), White) << cell->Name;
            // The gap between cells shows the form.
            EXPECT_EQ(shot.At(cell->Left() + 75, cell->Top() + 30), face) << cell->Name;
        }
}

TEST_F(MainWindow, StartCoversTheWinCaptionUntilItIsHidden) {
    const TLabel* win = Form.LabelPendingWin;
    TPixels shot = Screen(Window.Handle());
    EXPECT_EQ(shot.Count(win->Left(), win->Top(), win->Left() + win->Width(),
                         win->Top() + win->Height(), Red),
              0)
        << "START lies above \"WIN\"";
    Form.ButtonStart->SetVisible(false);
    shot = Screen(Window.Handle());
    EXPECT_GT(shot.Count(win->Left(), win->Top(), win->Left() + win->Width(),
                         win->Top() + win->Height(), Red),
              10);
}

TEST_F(MainWindow, AHiddenControlLeavesNoTrace) {
    const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));
    Form.Cell(1, 1)->SetVisible(false);
    Form.ButtonPayOut->SetVisible(false);
    const TPixels shot = Screen(Window.Handle());
    EXPECT_EQ(shot.Count(16, 32, 89, 105, face), 73 * 73);
    const TControl* pay = Form.ButtonPayOut;
    EXPECT_EQ(shot.Count(pay->Left(), pay->Top(), pay->Left() + pay->Width(),
                         pay->Top() + pay->Height(), face),
              pay->Width() * pay->Height());
}

TEST_F(MainWindow, TabAndEnterReachTheHandlerOfTheFocusedButton) {
    SetFocus(Hwnd(Form.LineButton(2)));
    for (int i = 0; i < 4; ++i) Key(VK_TAB); // Line 3, x1, x2, x3
    EXPECT_EQ(GetFocus(), Hwnd(Form.MulButton(3)));
    Key(VK_RETURN);
    EXPECT_EQ(Form.Mul, 3);
    EXPECT_EQ(Form.NumBet->Caption(), "1x3=3     ");
    Key(VK_TAB, true);
    EXPECT_EQ(GetFocus(), Hwnd(Form.MulButton(2)));
    Key(VK_SPACE);
    EXPECT_EQ(Form.Mul, 2);
    // From Line 8 the hidden Double and Take Win are passed over, and so are the group boxes.
    SetFocus(Hwnd(Form.CoinButton(500)));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Hwnd(Form.LineButton(4)));
    SetFocus(Hwnd(Form.LineButton(8)));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Hwnd(Form.ButtonStart));
}

TEST_F(MainWindow, StartPlaysAWinningSpinOnTheScreen) {
    Press(Form.CoinButton(50));
    Press(Form.LineButton(8));
    Press(Form.MulButton(2));
    SpinDrawsTo(17, 13, 10);
    Press(Form.ButtonStart);
    EXPECT_EQ(Form.Credit, 34);
    EXPECT_EQ(Form.NumCredit->Caption(), "34     ");
    EXPECT_EQ(Form.Stops[1], 17);
    EXPECT_EQ(Form.Stops[2], 13);
    EXPECT_EQ(Form.Stops[3], 10);
    EXPECT_EQ(Form.PendingWin, 630);
    EXPECT_EQ(Form.Cell(2, 2)->Caption(), "JP");

    // Every cell but the bottom one of reel 2 is marked red on the screen.
    const TPixels shot = Screen(Window.Handle());
    for (int reel = 1; reel <= 3; ++reel)
        for (int row = 1; row <= 3; ++row) {
            const TLabel* cell = Form.Cell(reel, row);
            const bool marked = !(reel == 2 && row == 3);
            EXPECT_EQ(shot.At(cell->Left() + 1, cell->Top() + 1), marked ? Red : White)
                << cell->Name;
        }
    EXPECT_FALSE(IsWindowVisible(Hwnd(Form.ButtonStart)));
    EXPECT_TRUE(IsWindowVisible(Hwnd(Form.ButtonDouble)));
    EXPECT_TRUE(IsWindowVisible(Hwnd(Form.ButtonTakeWin)));

    Press(Form.ButtonTakeWin);
    EXPECT_EQ(Form.Credit, 664);
    EXPECT_TRUE(IsWindowVisible(Hwnd(Form.ButtonStart)));
}

namespace {
// Pixels of a card picture that an image shows at (left, top) of a screen capture.
int MatchesPicture(const TPixels& shot, const std::string& name, int left, int top) {
    const HBITMAP bitmap = PictureBitmap(name, DesignDpi);
    if (!bitmap) return -1;
    const TPixels picture = BitmapPixels(bitmap);
    int same = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 71; ++x) same += shot.At(left + x, top + y) == picture.At(x, y);
    return same;
}
} // namespace

TEST_F(MainWindow, DoubleGamePlayedThroughClicksShowsTheFaces) {
    Press(Form.CoinButton(10));
    SpinDrawsTo(17, 13, 10); // line 1 pays 200
    Press(Form.ButtonStart);
    ASSERT_EQ(Form.PendingWin, 200);

    // 200 is ten bets or more: the dealer's card is a 9 or higher.
    for (int32_t card : {8 /* 9P */, 13 /* AP */, 14, 15, 16, 17}) Random.Push(card - 1);
    Press(Form.ButtonDouble);
    ASSERT_EQ(Form.Phase(), TPhase::AwaitPick);
    TPixels shot = Screen(Window.Handle());
    EXPECT_EQ(MatchesPicture(shot, "9P", 24, 72), 71 * 96);
    EXPECT_EQ(MatchesPicture(shot, "RUB10", 120, 72), 71 * 96);
    EXPECT_FALSE(IsWindowVisible(Hwnd(Form.ButtonStart))) << "the machine panel is hidden";

    ClickAt(Window, 120 + 30, 72 + 40); // on CardImage(2)
    EXPECT_EQ(Form.Stake, 400);
    shot = Screen(Window.Handle());
    const char* faces[] = {"9P", "AP", "2T", "3T", "4T", "5T"};
    const int lefts[] = {24, 120, 216, 312, 408, 504};
    // The picked card's frame lies over the edge of its picture.
    const int framed = (73 - 2 * MarkWidth) * (97 - 2 * MarkWidth);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(MatchesPicture(shot, faces[k], lefts[k], 72), k == 1 ? framed : 71 * 96)
            << faces[k];
    EXPECT_TRUE(IsWindowVisible(Hwnd(Form.ButtonDoubleAgain)));

    ClickAt(Window, 30, 100); // the dealer's card takes no click
    Press(Form.ButtonEndDouble);
    EXPECT_EQ(Form.Credit, 10 - 1 + 400);
    EXPECT_EQ(Form.Phase(), TPhase::Ready);
}

namespace {
// Input that reaches the window while the reels turn: posted behind the key that starts the
// spin, it waits in the queue as the player's presses would.
struct SpinPress {
    const char* What;
    UINT Message; // WM_KEYDOWN or WM_LBUTTONDOWN; 0 for none
    WPARAM Key;
    bool OnStart; // sent to START's window, else to the form at the middle reel cell
    int Pauses;   // pauses the animation takes: 1 when cut short during the first
};
void PrintTo(const SpinPress& press, std::ostream* out) {
    *out << press.What;
}

const SpinPress SpinPresses[] = {
    {"nothing", 0, 0, false, 30},
    {"Space on START", WM_KEYDOWN, VK_SPACE, true, 1},
    {"Enter on START", WM_KEYDOWN, VK_RETURN, true, 1},
    {"a click on START", WM_LBUTTONDOWN, 0, true, 1},
    {"a click on a reel", WM_LBUTTONDOWN, 0, false, 1},
};

class SpinInput : public MainWindow, public testing::WithParamInterface<SpinPress> {};
} // namespace

// A press during the spin ends the animation at the stops the draws decided, with the same
// win, and plays no further spin after it; without one the reels take every step.
TEST_P(SpinInput, APressCutsTheSpinShortAndIsNotReplayed) {
    const SpinPress& press = GetParam();
    Press(Form.CoinButton(50));
    Press(Form.LineButton(8));
    Press(Form.MulButton(2));
    SpinDrawsTo(17, 13, 10); // 30 steps; a second spin would find no draws and fail
    const HWND start = Hwnd(Form.ButtonStart);
    SetFocus(start);
    PostMessageW(start, WM_KEYDOWN, VK_RETURN, 1); // starts the spin
    PostMessageW(start, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001));
    const HWND target = press.OnStart ? start : Window.Handle();
    const LPARAM point = press.OnStart ? MAKELPARAM(10, 10) : MAKELPARAM(130, 150);
    if (press.Message == WM_KEYDOWN) {
        PostMessageW(target, WM_KEYDOWN, press.Key, 1);
        PostMessageW(target, WM_KEYUP, press.Key, static_cast<LPARAM>(0xC0000001));
    } else if (press.Message == WM_LBUTTONDOWN) {
        PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageW(target, WM_LBUTTONUP, 0, point);
    }
    Pump();
    EXPECT_EQ(Window.Pauses, press.Pauses) << press.What;
    EXPECT_EQ(Form.StartCount, 1) << press.What;
    EXPECT_EQ(Form.Credit, 34) << press.What;
    EXPECT_EQ(Form.Stops[1], 17) << press.What;
    EXPECT_EQ(Form.Stops[2], 13) << press.What;
    EXPECT_EQ(Form.Stops[3], 10) << press.What;
    EXPECT_EQ(Form.Cell(2, 2)->Caption(), "JP") << press.What;
    EXPECT_EQ(Form.PendingWin, 630) << press.What;
    EXPECT_EQ(Form.Phase(), TPhase::WinOffer) << press.What;
}

INSTANTIATE_TEST_SUITE_P(MainWindow, SpinInput, testing::ValuesIn(SpinPresses));

namespace {
// Where the game stands before the key press of a focus step.
enum class Before { Ready, WinOffer, AwaitWinningPick, AwaitLosingPick, PickWon, PickLost };

// The draws the key of a focus step takes: a spin that wins or not, or a deal.
enum class Draws { None, WinningSpin, LosingSpin, Deal };

// A phase change made with a real key, and the focus it must leave.
struct FocusStep {
    const char* What;
    Before From;
    const char* Focused; // button focused before the key; "" keeps the focus where it is
    UINT Key;
    Draws Takes;
    const char* FocusAfter;
    TPhase PhaseAfter;
};
void PrintTo(const FocusStep& step, std::ostream* out) {
    *out << step.What;
}

const FocusStep FocusSteps[] = {
    {"Enter on START, a win", Before::Ready, "ButtonStart", VK_RETURN, Draws::WinningSpin,
     "ButtonTakeWin", TPhase::WinOffer},
    {"Space on START, a win", Before::Ready, "ButtonStart", VK_SPACE, Draws::WinningSpin,
     "ButtonTakeWin", TPhase::WinOffer},
    {"Enter on START, no win", Before::Ready, "ButtonStart", VK_RETURN, Draws::LosingSpin,
     "ButtonStart", TPhase::Ready},
    {"Enter on Take Win", Before::WinOffer, "ButtonTakeWin", VK_RETURN, Draws::None, "ButtonStart",
     TPhase::Ready},
    {"Space on Take Win", Before::WinOffer, "ButtonTakeWin", VK_SPACE, Draws::None, "ButtonStart",
     TPhase::Ready},
    {"Enter on Double", Before::WinOffer, "ButtonDouble", VK_RETURN, Draws::Deal, "(form)",
     TPhase::AwaitPick},
    {"key 1 turns a higher card", Before::AwaitWinningPick, "", '1', Draws::None, "ButtonEndDouble",
     TPhase::PickShown},
    {"number pad 1 turns a lower card", Before::AwaitLosingPick, "", VK_NUMPAD1, Draws::None,
     "ButtonEndDouble", TPhase::PickShown},
    {"Enter on Take Win of the double game", Before::PickWon, "ButtonEndDouble", VK_RETURN,
     Draws::None, "ButtonStart", TPhase::Ready},
    {"Enter on Double of the double game", Before::PickWon, "ButtonDoubleAgain", VK_RETURN,
     Draws::Deal, "(form)", TPhase::AwaitPick},
    {"Enter on Return", Before::PickLost, "ButtonEndDouble", VK_RETURN, Draws::None, "ButtonStart",
     TPhase::Ready},
};

class FocusTable : public MainWindow, public testing::WithParamInterface<FocusStep> {
protected:
    std::string FocusedName() {
        const HWND focus = GetFocus();
        if (focus == Window.Handle()) return "(form)";
        for (const auto& control : Form.Controls())
            if (Window.HandleOf(*control) == focus && focus) return control->Name;
        return "(elsewhere)";
    }
    // A deal whose dealer's card is the 9 (every closed card higher) or the ace (all lower).
    void DealDraws(bool winning) {
        const int32_t cards[] = {8 /* 9P */, 13, 26, 39, 52, 12};
        const int32_t losing[] = {13 /* AP */, 1, 2, 3, 4, 5};
        for (int k = 0; k < 6; ++k) Random.Push((winning ? cards[k] : losing[k]) - 1);
    }
    void Reach(Before from) {
        Press(Form.CoinButton(50));
        if (from == Before::Ready) return;
        SpinDrawsTo(17, 13, 10); // line 1 pays 200
        Press(Form.ButtonStart);
        if (from == Before::WinOffer) return;
        const bool winning = from == Before::AwaitWinningPick || from == Before::PickWon;
        DealDraws(winning);
        Press(Form.ButtonDouble);
        if (from == Before::AwaitWinningPick || from == Before::AwaitLosingPick) return;
        ClickAt(Window, 120 + 30, 72 + 40); // CardImage(2)
    }
};
} // namespace

// Each phase change by keyboard leaves the focus on the button of the next step (or on the
// form while the cards wait for a pick), so the next Enter or Space does what the player
// expects and never changes the bet.
TEST_P(FocusTable, TheFocusGoesToTheNextStep) {
    const FocusStep& step = GetParam();
    Reach(step.From);
    if (*step.Focused) SetFocus(Hwnd(Form.FindControl(step.Focused)));
    switch (step.Takes) {
    case Draws::None:
        break;
    case Draws::WinningSpin:
        SpinDrawsTo(17, 13, 10);
        break;
    case Draws::LosingSpin:
        SpinDrawsTo(1, 1, 1);
        break;
    case Draws::Deal:
        DealDraws(true);
        break;
    }
    Key(step.Key);
    EXPECT_EQ(FocusedName(), step.FocusAfter) << step.What;
    EXPECT_EQ(Form.Phase(), step.PhaseAfter) << step.What;
    EXPECT_EQ(Form.Line, 1) << step.What;
    EXPECT_EQ(Random.Left(), 0u) << step.What;
}

INSTANTIATE_TEST_SUITE_P(MainWindow, FocusTable, testing::ValuesIn(FocusSteps));

// Back in the window, the player finds the focus on the button it left, or on the next step
// when that button went away meanwhile.
TEST_F(MainWindow, ActivationBringsTheFocusBack) {
    SetFocus(Hwnd(Form.LineButton(1)));
    SendMessageW(Window.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(Window.Handle()); // wherever it went meanwhile
    SendMessageW(Window.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(GetFocus(), Hwnd(Form.LineButton(1)));

    SendMessageW(Window.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(Window.Handle());
    Form.LineButton(1)->SetVisible(false);
    Pump();
    SendMessageW(Window.Handle(), WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_EQ(GetFocus(), Hwnd(Form.ButtonStart));
}

namespace {
struct CardKey {
    UINT Key;
    int Position; // the image the key turns
};
void PrintTo(const CardKey& key, std::ostream* out) {
    *out << "key " << key.Key;
}
class CardKeys : public MainWindow, public testing::WithParamInterface<CardKey> {};

// Pixels of the mark colour on the outer ring of an image's box.
int MarkPixels(const TPixels& shot, const TImage* image) {
    const uint32_t mark = Rgb(ResolveColor(MarkColor));
    const int left = image->Left(), top = image->Top(), right = left + image->Width(),
              bottom = top + image->Height();
    return shot.Count(left, top, right, top + 1, mark) +
           shot.Count(left, bottom - 1, right, bottom, mark) +
           shot.Count(left, top + 1, left + 1, bottom - 1, mark) +
           shot.Count(right - 1, top + 1, right, bottom - 1, mark);
}
} // namespace

// Keys 1 to 5 of both blocks pick a closed card; once the cards have turned, the picked one
// is framed on the screen and no other.
TEST_P(CardKeys, PickTheCardAndFrameIt) {
    const CardKey& key = GetParam();
    Press(Form.CoinButton(10));
    SpinDrawsTo(17, 13, 10);
    Press(Form.ButtonStart);
    for (int32_t card : {8 /* 9P */, 13, 26, 39, 52, 12}) Random.Push(card - 1);
    Press(Form.ButtonDouble);
    ASSERT_EQ(Form.Phase(), TPhase::AwaitPick);
    Key(key.Key);
    ASSERT_EQ(Form.Phase(), TPhase::PickShown) << "key " << key.Key;
    EXPECT_EQ(Form.Stake, 400) << "every closed card beats the 9";
    const TPixels shot = Screen(Window.Handle());
    for (int k = 1; k <= 6; ++k) {
        const TImage* image = Form.CardImage(k);
        const int ring = 2 * (image->Width() + image->Height()) - 4;
        EXPECT_EQ(MarkPixels(shot, image), k == key.Position ? ring : 0)
            << "key " << key.Key << ", image " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindow, CardKeys,
                         testing::Values(CardKey{'1', 2}, CardKey{'2', 3}, CardKey{'5', 6},
                                         CardKey{VK_NUMPAD3, 4}, CardKey{VK_NUMPAD4, 5}));

namespace {
// Columns of [left, right) that hold a pixel other than `background` in rows [top, bottom).
std::pair<int, int> InkColumns(const TPixels& shot, int left, int top, int right, int bottom,
                               uint32_t background) {
    int first = right, last = left - 1;
    for (int x = left; x < right; ++x)
        if (shot.CountOther(x, top, x + 1, bottom, background) > 0) {
            first = std::min(first, x);
            last = x;
        }
    return {first, last};
}
} // namespace

// Captions that never change keep no stored width: each auto-sized label measures its caption
// in the face this system draws it in, and the right-aligned ones still end where they did.
TEST_F(MainWindow, AutoSizedLabelsTakeTheSizeOfTheirCaptionInTheFaceDrawn) {
    for (const auto& control : Form.Controls()) {
        const auto* label = dynamic_cast<const TLabel*>(control.get());
        if (!label || !label->AutoSize) continue;
        const TSize size = MeasureCaption(label->Font(), label->Caption());
        EXPECT_EQ(label->Width(), size.Width) << label->Name << " \"" << label->Caption() << "\"";
        EXPECT_EQ(label->Height(), size.Height) << label->Name;
    }
    for (const TLabel* label : {Form.LabelYourBet, Form.LabelStake, Form.LabelCanWin})
        EXPECT_EQ(label->BoundsRect().Right, 313) << label->Name;
}

// Every line of the pay table sits in the middle of its box as drawn, within a pixel (the
// last line's trailing blank is part of what is centred, so it is left out here).
TEST_F(MainWindow, PayTableLinesAreCentredAsDrawn) {
    const TPixels shot = RenderForm(Form);
    for (const auto& control : Form.Controls()) {
        if (control->Name.rfind("PayRow", 0) != 0 || control->Caption().back() == ' ') continue;
        const TRect box = control->BoundsRect();
        const auto [first, last] =
            InkColumns(shot, box.Left, box.Top, box.Right, box.Bottom, FormRgb());
        ASSERT_LE(first, last) << control->Name << " shows nothing";
        const double inkMiddle = (first + last + 1) / 2.0, boxMiddle = (box.Left + box.Right) / 2.0;
        EXPECT_NEAR(inkMiddle, boxMiddle, 1.0)
            << control->Name << " \"" << control->Caption() << "\": ink " << first << ".." << last;
    }
}

namespace {
// A form for drawing one label alone.
class TScratchForm : public TForm {
public:
    using TForm::TForm;
    // A copy of `from` in black on white, in the box `bounds`, with its alignment and layout.
    TLabel* Copy(const TLabel& from, const TRect& bounds) {
        TFont font = from.Font();
        font.Color = clBlack;
        TLabel* label = Add<TLabel>("Copy", bounds.Left, bounds.Top, bounds.Right - bounds.Left,
                                    bounds.Bottom - bounds.Top, from.Caption(), font);
        label->AutoSize = false;
        label->Alignment = from.Alignment;
        label->Layout = from.Layout;
        label->SetColor(clWhite);
        return label;
    }
};

// Pixels of a label's text that its box cuts off: the label is drawn alone in a box widened
// on every side its text may grow to, and ink outside its own box is counted.
int InkOutside(const TLabel& label) {
    constexpr int Margin = 150;
    const TRect box = label.BoundsRect();
    TRect wide = box;
    if (label.Alignment != TAlignment::LeftJustify) wide.Left -= Margin;
    if (label.Alignment != TAlignment::RightJustify) wide.Right += Margin;
    if (label.Layout == TTextLayout::Center) wide.Top -= Margin;
    wide.Bottom += Margin;
    THeadlessHost host;
    TScratchForm scratch(host);
    scratch.ClientWidth = wide.Right - wide.Left;
    scratch.ClientHeight = wide.Bottom - wide.Top;
    scratch.Copy(label, {0, 0, scratch.ClientWidth, scratch.ClientHeight});
    const TPixels pixels = RenderForm(scratch);
    const int left = box.Left - wide.Left, top = box.Top - wide.Top;
    const int inside = pixels.CountOther(left, top, left + box.Right - box.Left,
                                         top + box.Bottom - box.Top, 0xFFFFFF);
    return pixels.CountOther(0, 0, pixels.Width, pixels.Height, 0xFFFFFF) - inside;
}

// The longest texts each label can show: every counter at 2147483647, the bet at 8x6, the
// highest line pay at x6 and the largest double game.
void ShowLongestTexts(TGameWindow& form) {
    form.Credit = form.PayIn = form.PayOut = form.StartCount = form.CoinsThisGame =
        form.PaidThisGame = form.Win = 2147483647;
    form.Line = 8;
    form.Mul = 6;
    form.UpdateDisplay();
    const char* const prefixes[] = {"- ", "- ", "- ", "\\ ", "/ ", "", "", ""};
    for (int k = 1; k <= 8; ++k)
        form.LineWinLabel(k)->SetCaption(std::string(prefixes[k - 1]) + "10000x6     ");
    form.NumPendingWin->SetCaption("480000");
    form.NumStakeCap->SetCaption("30720000");
    for (TLabel* amount : {form.NumYourBet, form.NumStake, form.NumCanWin})
        amount->SetCaption("30720000     ");
}

RECT ChildRect(TFormWindow& window, const TControl& control) {
    RECT rect{};
    GetWindowRect(window.HandleOf(control), &rect);
    MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
} // namespace

// Moved to a monitor of 144 pixels per inch, the window grows by half: client area, places,
// sizes and fonts; no label cuts its longest text; back at 96 it is as it was.
TEST_F(MainWindow, At144DpiEverythingGrowsByHalfAndNoCaptionIsCut) {
    ShowLongestTexts(Form);
    ChangeDpi(Window, 144);
    RECT client{};
    GetClientRect(Window.Handle(), &client);
    EXPECT_EQ(client.right, 902);  // 601 x 1.5, rounded
    EXPECT_EQ(client.bottom, 641); // 427 x 1.5, rounded
    const TRect cell = Form.Cell(3, 3)->BoundsRect();
    EXPECT_EQ(cell.Left, 264);
    EXPECT_EQ(cell.Top, 288);
    EXPECT_EQ(cell.Right, 374);
    EXPECT_EQ(cell.Bottom, 398);
    EXPECT_EQ(Form.Cell(3, 3)->Font().Height, -41);
    const RECT start = ChildRect(Window, *Form.ButtonStart);
    EXPECT_EQ(start.left, 420);
    EXPECT_EQ(start.top, 468);
    EXPECT_EQ(start.right, 578);
    EXPECT_EQ(start.bottom, 566);
    EXPECT_EQ(Form.LabelCanWin->BoundsRect().Right, 470) << "313 x 1.5, rounded";
    // A card picture fills 107 x 144 of its 110 x 146 image (71 x 96 and 73 x 97 at 96 dpi);
    // the reel cells under the image are put away, so the strip beside the picture shows the
    // form.
    Form.HideMachinePanel();
    Form.CardImage(2)->LoadPicture("RUB10");
    Form.CardImage(2)->SetVisible(true);
    const TPixels shot = RenderForm(Form);
    const TRect image = Form.CardImage(2)->BoundsRect();
    EXPECT_EQ(image.Right - image.Left, 110);
    EXPECT_EQ(image.Bottom - image.Top, 146);
    EXPECT_LT(shot.Count(image.Left, image.Top, image.Left + 107, image.Top + 144, FormRgb()),
              107 * 144 / 100)
        << "the picture covers its scaled size";
    EXPECT_EQ(shot.Count(image.Left + 107, image.Top, image.Right, image.Bottom, FormRgb()),
              3 * 146)
        << "and no more";
    Form.CardImage(2)->SetVisible(false);
    Form.ShowMachinePanel();
    for (const auto& control : Form.Controls()) {
        const auto* label = dynamic_cast<const TLabel*>(control.get());
        if (!label) continue;
        EXPECT_EQ(InkOutside(*label), 0) << label->Name << " \"" << label->Caption() << "\" in "
                                         << label->Width() << " x " << label->Height();
    }
    ChangeDpi(Window, 96);
    GetClientRect(Window.Handle(), &client);
    EXPECT_EQ(client.right, 601);
    EXPECT_EQ(client.bottom, 427);
    EXPECT_EQ(Form.Cell(3, 3)->BoundsRect().Left, 176);
    EXPECT_EQ(Form.Cell(3, 3)->Font().Height, -27);
    EXPECT_EQ(ChildRect(Window, *Form.ButtonStart).right, 385);
}

// The same longest texts at 96 dpi: the layout as made holds them.
TEST_F(MainWindow, At96DpiNoCaptionIsCut) {
    ShowLongestTexts(Form);
    for (const auto& control : Form.Controls()) {
        const auto* label = dynamic_cast<const TLabel*>(control.get());
        if (!label) continue;
        EXPECT_EQ(InkOutside(*label), 0) << label->Name << " \"" << label->Caption() << "\" in "
                                         << label->Width() << " x " << label->Height();
    }
}

namespace {
struct ForgedDpi {
    WORD Sent;
    int Taken;
};
void PrintTo(const ForgedDpi& c, std::ostream* out) {
    *out << c.Sent << " dpi";
}
class ForgedDpiChange : public MainWindow, public testing::WithParamInterface<ForgedDpi> {};
} // namespace

// Any program may send WM_DPICHANGED. Caught a density of 65535 taken as it came (a layout
// 680 times its size and fonts to match, each size kept for the run), and a frame pointer
// from another thread read as if it pointed into this process.
TEST_P(ForgedDpiChange, IsHeldToWhatMonitorsHaveAndItsFrameIsNotRead) {
    const ForgedDpi& c = GetParam();
    std::atomic<bool> answered{false};
    const HWND window = Window.Handle();
    std::thread sender([&] {
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(c.Sent, c.Sent), 1); // no frame here
        answered = true;
    });
    for (const ULONGLONG start = GetTickCount64();
         !answered && GetTickCount64() - start < HangBound;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Pump();
    }
    sender.join();
    EXPECT_EQ(Form.PixelsPerInch(), c.Taken) << c.Sent << " dpi sent";
    // The layout; the window itself may be held to the screen's size.
    EXPECT_EQ(Form.ClientWidth, TForm::ScaleLength(601, c.Taken)) << c.Sent << " dpi sent";
    EXPECT_EQ(Form.Cell(3, 3)->Font().Height, TForm::ScaleLength(-27, c.Taken)) << c.Sent;
    ChangeDpi(Window, 96);
}

INSTANTIATE_TEST_SUITE_P(Densities, ForgedDpiChange,
                         testing::Values(ForgedDpi{0, 72}, ForgedDpi{20, 72}, ForgedDpi{144, 144},
                                         ForgedDpi{1000, 480}, ForgedDpi{65535, 480}));
