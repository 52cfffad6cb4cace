// The game's window on the real Win32 host: layout on the screen, stacking, keyboard, and
// whole moves played through window messages.
#include <gtest/gtest.h>

#include "Input.h"
#include "Pixels.h"
#include "RecordedErrors.h"
#include "app/Bar1.h"
#include "controls/HeadlessHost.h"
#include "double/Cards.h"
#include "platform/win32/Application.h"
#include "platform/win32/Bitmaps.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/Text.h"
#include "store/MemoryStorage.h"
#include "support/AimSpin.h"
#include "support/FixedRandom.h"

namespace {
constexpr uint32_t White = 0xFFFFFF, Red = 0xFF0000;

class MainWindow : public testing::Test {
protected:
    MainWindow() : Form(Boot, Random, Storage.Store), Window(Form, GetModuleHandleW(nullptr)) {
        RecordedErrors().clear();
        // Start-up of a fresh machine: three stops, then the silent spin's three draws.
        for (int32_t d : {19, 19, 19, 0, 0, 0}) Random.Push(d);
        Form.DoCreate();
        Window.ShowCentred();
        Pump();
    }
    void TearDown() override {
        for (const auto& error : RecordedErrors())
            ADD_FAILURE() << "error shown: " << Narrow(error.Text);
    }
    void Pump() { ProcessPendingMessages(Window); }
    HWND Hwnd(TControl* control) { return Window.HandleOf(*control); }
    void Press(TButton* button) {
        ASSERT_TRUE(IsWindowVisible(Hwnd(button))) << button->Name;
        PressButton(Window, *button);
    }
    void Key(UINT key, bool shift = false) { PressKey(Window, key, shift); }
    // Queues the draws of a spin that comes to rest at the given stops from the current ones.
    void SpinDrawsTo(int32_t s1, int32_t s2, int32_t s3) {
        AimSpin(Form, s1, s2, s3);
        for (int32_t d : {0, 0, 0}) Random.Push(d);
    }

    THeadlessHost Boot;
    TFixedRandom Random;
    TMemoryStorage Storage;
    TForm1 Form;
    TFormWindow Window;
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
    const TLabel* win = Form.LabelWinFirst;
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
    Form.Bar_1_1->SetVisible(false);
    Form.ButtonPayOut->SetVisible(false);
    const TPixels shot = Screen(Window.Handle());
    EXPECT_EQ(shot.Count(16, 32, 89, 105, face), 73 * 73);
    const TControl* pay = Form.ButtonPayOut;
    EXPECT_EQ(shot.Count(pay->Left(), pay->Top(), pay->Left() + pay->Width(),
                         pay->Top() + pay->Height(), face),
              pay->Width() * pay->Height());
}

TEST_F(MainWindow, TabAndEnterReachTheHandlerOfTheFocusedButton) {
    SetFocus(Hwnd(Form.ButtonLine2));
    for (int i = 0; i < 4; ++i) Key(VK_TAB); // Line 3, x1, x2, x3
    EXPECT_EQ(GetFocus(), Hwnd(Form.ButtonMul3));
    Key(VK_RETURN);
    EXPECT_EQ(Form.Mul, 3);
    EXPECT_EQ(Form.NumBet->Caption(), "1x3=3     ");
    Key(VK_TAB, true);
    EXPECT_EQ(GetFocus(), Hwnd(Form.ButtonMul2));
    Key(VK_SPACE);
    EXPECT_EQ(Form.Mul, 2);
    // From Line 8 the hidden Double and Take Win are passed over, and so are the group boxes.
    SetFocus(Hwnd(Form.ButtonIns500));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Hwnd(Form.ButtonLine4));
    SetFocus(Hwnd(Form.ButtonLine8));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Hwnd(Form.ButtonStart));
}

TEST_F(MainWindow, StartPlaysAWinningSpinOnTheScreen) {
    Press(Form.ButtonIns50);
    Press(Form.ButtonLine8);
    Press(Form.ButtonMul2);
    SpinDrawsTo(17, 13, 10);
    Press(Form.ButtonStart);
    EXPECT_EQ(Form.Credit, 34);
    EXPECT_EQ(Form.NumCredit->Caption(), "34     ");
    EXPECT_EQ(Form.BarPos[1], 17);
    EXPECT_EQ(Form.BarPos[2], 13);
    EXPECT_EQ(Form.BarPos[3], 10);
    EXPECT_EQ(Form.WinFirst, 630);
    EXPECT_EQ(Form.Bar_2_2->Caption(), "JP");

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
    const HBITMAP bitmap = ResourceBitmap(name);
    if (!bitmap) return -1;
    const TPixels picture = BitmapPixels(bitmap);
    int same = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 71; ++x) same += shot.At(left + x, top + y) == picture.At(x, y);
    return same;
}
} // namespace

TEST_F(MainWindow, DoubleGamePlayedThroughClicksShowsTheFaces) {
    Press(Form.ButtonIns10);
    SpinDrawsTo(17, 13, 10); // line 1 pays 200
    Press(Form.ButtonStart);
    ASSERT_EQ(Form.WinFirst, 200);

    // 200 is ten bets or more: the dealer's card is a 9 or higher.
    for (int32_t card : {8 /* 9P */, 13 /* AP */, 14, 15, 16, 17}) Random.Push(card - 1);
    Press(Form.ButtonDouble);
    ASSERT_EQ(Form.Phase(), TPhase::AwaitPick);
    TPixels shot = Screen(Window.Handle());
    EXPECT_EQ(MatchesPicture(shot, "9P", 24, 72), 71 * 96);
    EXPECT_EQ(MatchesPicture(shot, "RUB10", 120, 72), 71 * 96);
    EXPECT_FALSE(IsWindowVisible(Hwnd(Form.ButtonStart))) << "the machine panel is hidden";

    ClickAt(Window, 120 + 30, 72 + 40); // on Image2
    EXPECT_EQ(Form.WinBet, 400);
    shot = Screen(Window.Handle());
    const char* faces[] = {"9P", "AP", "2T", "3T", "4T", "5T"};
    const int lefts[] = {24, 120, 216, 312, 408, 504};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(MatchesPicture(shot, faces[k], lefts[k], 72), 71 * 96) << faces[k];
    EXPECT_TRUE(IsWindowVisible(Hwnd(Form.ButtonDouble2)));

    ClickAt(Window, 30, 100); // the dealer's card takes no click
    Press(Form.ButtonTakeWin2);
    EXPECT_EQ(Form.Credit, 10 - 1 + 400);
    EXPECT_EQ(Form.Phase(), TPhase::Ready);
}
