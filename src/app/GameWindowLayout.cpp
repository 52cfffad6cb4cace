// The window's layout: every control with its place, caption, font and colours, created in
// the order that decides their stacking.
#include "app/About.h"
#include "app/GameWindow.h"

namespace {
// Plain text unless told otherwise: not bold, in the window text colour. The typeface name and
// charset stay at TFont's own defaults, so only the size, weight and colour are chosen here.
TFont Sans(int height, bool bold = false, TColor color = clWindowText) {
    TFont font;
    font.Height = height;
    font.Bold = bold;
    font.Color = color;
    return font;
}

// Starts from Sans and replaces just the name and charset, so a change to what Sans sets reaches
// these fonts too.
TFont Times(int height, bool bold, TColor color, int charset) {
    TFont font = Sans(height, bold, color);
    font.Name = "Times New Roman";
    font.Charset = charset;
    return font;
}
} // namespace

// Fills the pointers and arrays that Cell, LineWinLabel, CardImage and the other accessors hand
// out unchecked, so it has to run before any of them is used. The arrays start as null and hold
// element k - 1 for number k. A control moved to another place in this sequence also changes what
// it covers.
void TGameWindow::CreateControls() {
    Caption = "Ormanti - " + ShownVersion();
    ClientWidth = 601;
    ClientHeight = 427;

    // With AutoSize off the label keeps the width given here whatever its caption, which gives the
    // alignment a fixed space to work in.
    auto fixedLabel = [this](const char* name, int left, int top, int width, int height,
                             const char* caption, TFont font, TAlignment alignment) {
        TLabel* l = Add<TLabel>(name, left, top, width, height, caption, font);
        l->AutoSize = false;
        l->Alignment = alignment;
        return l;
    };
    // The tab order is passed by hand because the creation sequence serves stacking. Together with
    // the two group boxes the buttons use each number from 0 to 25 once; a new button needs a free
    // one.
    auto button = [this](const char* name, int left, int top, int width, int height,
                         const char* caption, int tabOrder, TFont font = TFont()) {
        TButton* b = Add<TButton>(name, left, top, width, height, caption, font);
        b->TabOrder = tabOrder;
        return b;
    };
    // No picture is loaded here: ShowDoubleState loads the card's face or back when it differs
    // from what the image holds.
    auto image = [this](const char* name, int left, int top, int width, int height) {
        TImage* i = Add<TImage>(name, left, top, width, height);
        i->Cursor = TCursor::HandPoint;
        return i;
    };

    // Pay table: text only; what pays is decided by the pay rule.
    const TFont payTable = Times(-12, true, clHighlight, GB2312_CHARSET_);
    // Each row is 257 wide, so from 344 it ends at 601, the window's right edge. Rows are 12 high
    // and the closest tops are 12 apart (61 and 73), so they touch without overlapping.
    auto payRow = [&](const char* name, int left, int top, const char* caption) {
        return fixedLabel(name, left, top, 257, 12, caption, payTable, TAlignment::Center);
    };
    // The rows are not created from top to bottom, but each index is the row's number less one, so
    // PayRow(k) still counts downwards.
    PayRows[0] = payRow("PayRow1", 344, 48, "JP-JP-JP - 10000");
    PayRows[2] = payRow("PayRow3", 344, 73, "777-777-JP - 3200");
    PayRows[1] = payRow("PayRow2", 343, 61, "77-77-JP - 1600");
    PayRows[3] = payRow("PayRow4", 344, 86, "7-7-JP - 800");
    PayRows[13] = payRow("PayRow14", 344, 218, "LIT-LIT-LIT - 6");
    PayRows[8] = payRow("PayRow9", 344, 150, "LIT-LIT-JP - 40");
    PayRows[7] = payRow("PayRow8", 344, 136, "ANY 7-ANY 7-ANY 7 - 50");
    PayRows[4] = payRow("PayRow5", 344, 99, "777-777-777 - 320");
    PayRows[5] = payRow("PayRow6", 344, 111, "77-77-77 - 160");
    PayRows[6] = payRow("PayRow7", 344, 124, "7-7-7 - 80");
    PayRows[9] = payRow("PayRow10", 344, 164, "3BAR-3BAR-3BAR - 40");
    PayRows[10] = payRow("PayRow11", 344, 177, "2BAR-2BAR-2BAR - 20");
    PayRows[11] = payRow("PayRow12", 344, 191, "BAR-BAR-BAR - 10");
    PayRows[12] = payRow("PayRow13", 344, 205, "ANY BAR -ANY BAR-ANY BAR - 5");
    PayRows[14] = payRow("PayRow15", 344, 231, "ANY BAR-LIT-LIT - 4");
    PayRows[15] = payRow("PayRow16", 344, 244, "ANY BAR-ANY BAR-LIT - 2 ");

    // Reel cells: reel c, row r at (16 + 80(c-1), 32 + 80(r-1)).
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r) {
            const std::string name = "Cell_" + std::to_string(c) + "_" + std::to_string(r);
            // Reel 2, row 3 lands at 16 + 80 = 96 and 32 + 160 = 192. Cells are 73 pixels in steps
            // of 80, which leaves a gap of 7. The "0" stands only until WriteReel puts the strip's
            // symbols in.
            TLabel* cell =
                fixedLabel(name.c_str(), 16 + 80 * (c - 1), 32 + 80 * (r - 1), 73, 73, "0",
                           Times(-27, false, clWindowText, DEFAULT_CHARSET_), TAlignment::Center);
            // White is the resting colour: ShowLineWins turns the cells of a winning line red, and
            // the next START sets them all white again.
            cell->SetColor(clWhite);
            cell->Layout = TTextLayout::Center;
            // Reel first, then row, as Cell(reel, row) reads it.
            Cells[c - 1][r - 1] = cell;
        }

    const TFont counter = Sans(-16, true), smallCounter = Sans(-13, true),
                lifetime = Sans(-11, false, clGrayText), lineWin = Sans(-11, true, clRed);
    LabelWin = Add<TLabel>("LabelWin", 0, 0, 36, 20, "Win:", counter);
    NumWin = Add<TLabel>("NumWin", 40, 0, 11, 20, "0", counter);
    LabelBet = Add<TLabel>("LabelBet", 304, 0, 34, 20, "Bet:", counter);
    NumBet = Add<TLabel>("NumBet", 344, 0, 11, 20, "1", counter);
    LabelCredit = Add<TLabel>("LabelCredit", 152, 0, 54, 20, "Credit:", counter);
    NumCredit = Add<TLabel>("NumCredit", 208, 0, 11, 20, "0", counter);
    NumPayOut = Add<TLabel>("NumPayOut", 192, 408, 6, 13, "0", lifetime);
    NumPayIn = Add<TLabel>("NumPayIn", 48, 408, 6, 13, "0", lifetime);
    LabelPayOut = Add<TLabel>("LabelPayOut", 144, 408, 41, 13, "Pay Out:", lifetime);
    LabelPayIn = Add<TLabel>("LabelPayIn", 8, 408, 33, 13, "Pay In:", lifetime);
    LineWinLabels[1] = Add<TLabel>("LineWin2", 256, 64, 45, 13, ElevenBlanks, lineWin);
    LineWinLabels[0] = Add<TLabel>("LineWin1", 256, 144, 45, 13, ElevenBlanks, lineWin);
    LineWinLabels[2] = Add<TLabel>("LineWin3", 256, 224, 45, 13, ElevenBlanks, lineWin);
    LabelStartCount = Add<TLabel>("LabelStartCount", 288, 408, 56, 13, "Start Count:", lifetime);
    NumStartCount =
        fixedLabel("NumStartCount", 352, 408, 73, 13, "0", lifetime, TAlignment::LeftJustify);
    // The diagonals' labels reach to the pay table: 41 pixels cut "\ 10000x6" to "\ 10".
    LineWinLabels[3] =
        fixedLabel("LineWin4", 256, 248, 87, 17, "", lineWin, TAlignment::LeftJustify);
    LineWinLabels[4] =
        fixedLabel("LineWin5", 256, 32, 87, 17, "", lineWin, TAlignment::LeftJustify);
    LabelCoinsThisGame =
        Add<TLabel>("LabelCoinsThisGame", 440, 0, 81, 16, "Insert cone:", smallCounter);
    LabelPaidThisGame =
        Add<TLabel>("LabelPaidThisGame", 448, 16, 74, 16, "Win game:", smallCounter);
    NumCoinsThisGame = Add<TLabel>("NumCoinsThisGame", 528, 0, 9, 16, "0", smallCounter);
    NumPaidThisGame = Add<TLabel>("NumPaidThisGame", 528, 16, 9, 16, "0", smallCounter);
    LineWinLabels[5] = fixedLabel("LineWin6", 16, 264, 73, 17, "", lineWin, TAlignment::Center);
    LineWinLabels[6] = fixedLabel("LineWin7", 96, 264, 73, 17, "", lineWin, TAlignment::Center);
    LineWinLabels[7] = fixedLabel("LineWin8", 176, 264, 73, 17, "", lineWin, TAlignment::Center);

    const TFont marker = Sans(-11, false, clGrayText);
    LineMarkers[0] = Add<TLabel>("LineMarker1", 0, 144, 12, 13, "1 -", Sans(-11, false, clBlue));
    LineMarkers[1] = Add<TLabel>("LineMarker2", 0, 64, 12, 13, "2 -", marker);
    LineMarkers[2] = Add<TLabel>("LineMarker3", 0, 216, 12, 13, "3 -", marker);
    LineMarkers[3] = Add<TLabel>("LineMarker4", 0, 32, 14, 13, "4 \\", marker);
    LineMarkers[4] = Add<TLabel>("LineMarker5", 0, 248, 14, 13, "5 /", marker);
    LineMarkers[5] = Add<TLabel>("LineMarker6", 48, 16, 6, 13, "6", marker);
    LineMarkers[6] = Add<TLabel>("LineMarker7", 128, 16, 6, 13, "7", marker);
    LineMarkers[7] = Add<TLabel>("LineMarker8", 208, 16, 6, 13, "8", marker);

    // Lies wholly inside START's rectangle, and START is created later and covers it. ShowWinOffer
    // therefore need not switch this label: hiding START uncovers it.
    LabelPendingWin =
        Add<TLabel>("LabelPendingWin", 312, 320, 36, 24, "WIN", Sans(-19, false, clRed));
    // Wider than START (264 to 401 against 280 to 385), so it would stick out on both sides;
    // ShowWinOffer shows and hides it explicitly.
    NumPendingWin = fixedLabel("NumPendingWin", 264, 344, 137, 25, "0", Sans(-19, true, clRed),
                               TAlignment::Center);

    // Deal positions 1 to 6 stand 96 pixels apart, over the area of the reels and pay table, so
    // the machine panel has to be hidden while they show.
    CardImages[0] = image("Card1", 24, 72, 71, 96);
    CardImage(1)->Cursor = TCursor::Default; // the dealer's card is not for clicking
    CardImages[1] = image("Card2", 120, 72, 73, 97);
    CardImages[2] = image("Card3", 216, 72, 73, 97);
    CardImages[3] = image("Card4", 312, 72, 73, 97);
    CardImages[4] = image("Card5", 408, 72, 73, 97);
    CardImages[5] = image("Card6", 504, 72, 71, 97);

    const TFont big = Sans(-19), bigBold = Sans(-19, true), bigRed = Sans(-19, false, clRed);
    LabelStakeCap = Add<TLabel>("LabelStakeCap", 537, 8, 47, 24, "MAX", Sans(-19, true, clRed));
    // Centred on the same axis as MAX above it: 520 + 81 / 2 and 537 + 47 / 2 both give 560.5.
    NumStakeCap =
        fixedLabel("NumStakeCap", 520, 32, 81, 25, "0", Sans(-19, true, clRed), TAlignment::Center);
    // The three captions of this block differ in width but all end at 313 (236 + 77, 204 + 109,
    // 234 + 79), 15 pixels before their numbers at 328.
    LabelYourBet = Add<TLabel>("LabelYourBet", 236, 192, 77, 24, "Your Bet:", big);
    LabelYourBet->Alignment = TAlignment::RightJustify;
    NumYourBet = Add<TLabel>("NumYourBet", 328, 192, 10, 24, "0", big);
    LabelCanWin = Add<TLabel>("LabelCanWin", 204, 272, 109, 24, "Can Win Bet:", bigRed);
    LabelCanWin->Alignment = TAlignment::RightJustify;
    NumCanWin = Add<TLabel>("NumCanWin", 328, 272, 10, 24, "0", bigRed);
    LabelStake = Add<TLabel>("LabelStake", 234, 232, 79, 24, "Win Bet:", bigBold);
    LabelStake->Alignment = TAlignment::RightJustify;
    NumStake = Add<TLabel>("NumStake", 328, 232, 12, 24, "0", bigBold);

    // The boxes come before the buttons that stand in them, so the buttons lie on top. Those
    // buttons are placed in window coordinates, not relative to the box.
    BoxSetBet = Add<TGroupBox>("BoxSetBet", 8, 280, 249, 121, "SET BET");
    BoxSetBet->TabOrder = 16;
    BoxCoins = Add<TGroupBox>("BoxCoins", 408, 280, 185, 121, "INSERT CONE");
    BoxCoins->TabOrder = 15;

    ButtonStart = button("ButtonStart", 280, 312, 105, 65, "START", 24, Sans(-20));
    LineButtons[1] = button("ButtonLine2", 77, 296, 49, 25, "Line 2", 2);
    LineButtons[2] = button("ButtonLine3", 139, 296, 49, 25, "Line 3", 3);
    MulButtons[0] = button("ButtonMul1", 16, 368, 33, 25, "x1", 4);
    MulButtons[1] = button("ButtonMul2", 56, 368, 33, 25, "x2", 5);
    MulButtons[2] = button("ButtonMul3", 96, 368, 33, 25, "x3", 6);
    MulButtons[3] = button("ButtonMul4", 136, 368, 33, 25, "x4", 7);
    MulButtons[4] = button("ButtonMul5", 176, 368, 33, 25, "x5", 8);
    MulButtons[5] = button("ButtonMul6", 216, 368, 33, 25, "x6", 9);
    LineButtons[0] = button("ButtonLine1", 16, 296, 49, 25, "Line 1", 25);
    ButtonPayOut = button("ButtonPayOut", 464, 368, 73, 25, "Pay Out", 10);
    // The index follows CoinAmounts, while the captions are written out here: a changed amount or
    // order there needs the same change in these four lines.
    CoinButtons[0] = button("ButtonCoin10", 424, 296, 73, 25, "10 руб.", 11);
    CoinButtons[1] = button("ButtonCoin50", 424, 328, 73, 25, "50 руб.", 12);
    CoinButtons[2] = button("ButtonCoin100", 504, 296, 75, 25, "100 руб.", 13);
    CoinButtons[3] = button("ButtonCoin500", 504, 328, 73, 25, "500 руб.", 14);
    LineButtons[3] = button("ButtonLine4", 200, 296, 49, 25, "Line 4", 17);
    LineButtons[4] = button("ButtonLine5", 16, 328, 49, 25, "Line 5", 18);
    LineButtons[5] = button("ButtonLine6", 77, 328, 49, 25, "Line 6", 19);
    LineButtons[6] = button("ButtonLine7", 139, 328, 49, 25, "Line 7", 20);
    LineButtons[7] = button("ButtonLine8", 200, 328, 49, 25, "Line 8", 21);
    // Double and Take Win start hidden, and ShowWinOffer swaps them with START. They sit above and
    // below its place, leaving the space between for the pending win.
    ButtonDouble = button("ButtonDouble", 280, 288, 105, 25, "Double", 22, Sans(-13, true));
    ButtonDouble->SetVisible(false);
    ButtonTakeWin = button("ButtonTakeWin", 280, 376, 105, 25, TakeWinCaption, 23, Sans(-13, true));
    ButtonTakeWin->SetVisible(false);
    // These two overlap bet, START and coin controls of the machine panel, which is hidden before
    // the double panel is shown. ShowDoubleState then decides which of them is visible.
    ButtonDoubleAgain = button("ButtonDoubleAgain", 88, 320, 161, 57, "Double", 0, Sans(-20));
    ButtonDoubleAgain->SetVisible(false);
    // The caption is only the first one: ShowDoubleState switches it between Take Win and Return
    // after each pick.
    ButtonEndDouble = button("ButtonEndDouble", 360, 320, 161, 57, TakeWinCaption, 1, Sans(-20));
    ButtonEndDouble->SetVisible(false);
}
