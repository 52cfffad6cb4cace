// The window's layout: every control with its place, caption, font and colours, created in
// the order that decides their stacking.
#include "app/About.h"
#include "app/Bar1.h"

namespace {
// Name and charset stay as TFont sets them; size, weight and colour come from the caller. The
// heights passed here are negative, which by the Windows convention measures the characters
// without their leading, so -16 gives larger text than -11.
TFont Sans(int height, bool bold = false, TColor color = clWindowText) {
    TFont font;
    font.Height = height;
    font.Bold = bold;
    font.Color = color;
    return font;
}

// Starts from Sans and replaces the face and charset. Nothing has a default, so a caller states
// weight, colour and charset each time.
TFont Times(int height, bool bold, TColor color, int charset) {
    TFont font = Sans(height, bold, color);
    font.Name = "Times New Roman";
    font.Charset = charset;
    return font;
}
} // namespace

// The constructor runs this before BindEvents and ListPanels. BindEvents dereferences the control
// pointers and ListPanels copies them into the panel lists, so a control they use has to exist by
// the end of this method.
void TForm1::CreateControls() {
    Caption = "Ormanti - " + ShownVersion();
    // The pay table (344 + 257) and NumMax (520 + 81) both end exactly at 601, so a narrower
    // window would cut them.
    ClientWidth = 601;
    ClientHeight = 427;

    // With AutoSize off the label keeps the given box whatever its text, which gives the alignment
    // a fixed width to work in.
    auto fixedLabel = [this](const char* name, int left, int top, int width, int height,
                             const char* caption, TFont font, TAlignment alignment) {
        TLabel* l = Add<TLabel>(name, left, top, width, height, caption, font);
        l->AutoSize = false;
        l->Alignment = alignment;
        return l;
    };
    // Tab order is given apart from creation order, which is taken up by stacking. The buttons and
    // the two group boxes together use each number from 0 to 25 once, so a new one must not reuse
    // a number.
    auto button = [this](const char* name, int left, int top, int width, int height,
                         const char* caption, int tabOrder, TFont font = TFont()) {
        TButton* b = Add<TButton>(name, left, top, width, height, caption, font);
        b->TabOrder = tabOrder;
        return b;
    };
    auto image = [this](const char* name, int left, int top, int width, int height) {
        TImage* i = Add<TImage>(name, left, top, width, height);
        i->Cursor = TCursor::HandPoint;
        return i;
    };

    // Pay table: text only; what pays is decided by the pay rule.
    const TFont payTable = Times(-12, true, clHighlight, GB2312_CHARSET_);
    // Captures fixedLabel and payTable by reference, so it must not outlive this method. The
    // common width centres the rows on one axis.
    auto hlp = [&](const char* name, int left, int top, const char* caption) {
        return fixedLabel(name, left, top, 257, 12, caption, payTable, TAlignment::Center);
    };
    // The numbers follow the rows down the screen, though creation does not: 1 is at 48, 2 at 61,
    // 3 at 73. Tops lie 12 to 14 pixels apart, so rows 12 high do not overlap.
    LabelHlp1 = hlp("LabelHlp1", 344, 48, "JP-JP-JP - 10000");
    LabelHlp3 = hlp("LabelHlp3", 344, 73, "777-777-JP - 3200");
    LabelHlp2 = hlp("LabelHlp2", 343, 61, "77-77-JP - 1600");
    LabelHlp4 = hlp("LabelHlp4", 344, 86, "7-7-JP - 800");
    LabelHlp14 = hlp("LabelHlp14", 344, 218, "LIT-LIT-LIT - 6");
    LabelHlp9 = hlp("LabelHlp9", 344, 150, "LIT-LIT-JP - 40");
    LabelHlp8 = hlp("LabelHlp8", 344, 136, "ANY 7-ANY 7-ANY 7 - 50");
    LabelHlp5 = hlp("LabelHlp5", 344, 99, "777-777-777 - 320");
    LabelHlp6 = hlp("LabelHlp6", 344, 111, "77-77-77 - 160");
    LabelHlp7 = hlp("LabelHlp7", 344, 124, "7-7-7 - 80");
    LabelHlp10 = hlp("LabelHlp10", 344, 164, "3BAR-3BAR-3BAR - 40");
    LabelHlp11 = hlp("LabelHlp11", 344, 177, "2BAR-2BAR-2BAR - 20");
    LabelHlp12 = hlp("LabelHlp12", 344, 191, "BAR-BAR-BAR - 10");
    LabelHlp13 = hlp("LabelHlp13", 344, 205, "ANY BAR -ANY BAR-ANY BAR - 5");
    LabelHlp15 = hlp("LabelHlp15", 344, 231, "ANY BAR-LIT-LIT - 4");
    LabelHlp16 = hlp("LabelHlp16", 344, 244, "ANY BAR-ANY BAR-LIT - 2 ");

    // Reel cells: reel c, row r at (16 + 80(c-1), 32 + 80(r-1)).
    TLabel** cells[3][3] = {{&Bar_1_1, &Bar_1_2, &Bar_1_3},
                            {&Bar_2_1, &Bar_2_2, &Bar_2_3},
                            {&Bar_3_1, &Bar_3_2, &Bar_3_3}};
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r) {
            const std::string name = "Bar_" + std::to_string(c) + "_" + std::to_string(r);
            // Reel 2, row 3 lands at left 96, top 192. Cells of 73 pixels on a step of 80 leave
            // gaps of 7.
            TLabel* cell =
                fixedLabel(name.c_str(), 16 + 80 * (c - 1), 32 + 80 * (r - 1), 73, 73, "0",
                           Times(-27, false, clWindowText, DEFAULT_CHARSET_), TAlignment::Center);
            cell->SetColor(clWhite);
            cell->Layout = TTextLayout::Center;
            *cells[c - 1][r - 1] = cell;
            // The same pointer is kept twice: under its own name, which ListPanels uses, and here
            // by zero-based reel and row.
            Cells[c - 1][r - 1] = cell;
        }

    const TFont counter = Sans(-16, true), smallCounter = Sans(-13, true),
                lifetime = Sans(-11, false, clGrayText), lineWin = Sans(-11, true, clRed);
    // The numbers in these captions are placeholders: ResumePlay calls UpdateDisplay at start-up,
    // and ShowCounters writes the real values.
    LabelWni = Add<TLabel>("LabelWni", 0, 0, 36, 20, "Win:", counter);
    NumWin = Add<TLabel>("NumWin", 40, 0, 11, 20, "0", counter);
    LabelBet = Add<TLabel>("LabelBet", 304, 0, 34, 20, "Bet:", counter);
    NumBet = Add<TLabel>("NumBet", 344, 0, 11, 20, "1", counter);
    LabelCredit = Add<TLabel>("LabelCredit", 152, 0, 54, 20, "Credit:", counter);
    NumCredit = Add<TLabel>("NumCredit", 208, 0, 11, 20, "0", counter);
    NumPayOut = Add<TLabel>("NumPayOut", 192, 408, 6, 13, "0", lifetime);
    NumPayIn = Add<TLabel>("NumPayIn", 48, 408, 6, 13, "0", lifetime);
    LabelPayOut = Add<TLabel>("LabelPayOut", 144, 408, 41, 13, "Pay Out:", lifetime);
    LabelPayIn = Add<TLabel>("LabelPayIn", 8, 408, 33, 13, "Pay In:", lifetime);
    NumWinLine2 = Add<TLabel>("NumWinLine2", 256, 64, 45, 13, ElevenBlanks, lineWin);
    NumWinLine1 = Add<TLabel>("NumWinLine1", 256, 144, 45, 13, ElevenBlanks, lineWin);
    NumWinLine3 = Add<TLabel>("NumWinLine3", 256, 224, 45, 13, ElevenBlanks, lineWin);
    LabelStartCount = Add<TLabel>("LabelStartCount", 288, 408, 56, 13, "Start Count:", lifetime);
    NumStartCount =
        fixedLabel("NumStartCount", 352, 408, 73, 13, "0", lifetime, TAlignment::LeftJustify);
    // The diagonals' labels reach to the pay table: 41 pixels cut "\ 10000x6" to "\ 10".
    NumWinLine4 = fixedLabel("NumWinLine4", 256, 248, 87, 17, "", lineWin, TAlignment::LeftJustify);
    NumWinLine5 = fixedLabel("NumWinLine5", 256, 32, 87, 17, "", lineWin, TAlignment::LeftJustify);
    LabelInsCon = Add<TLabel>("LabelInsCon", 440, 0, 81, 16, "Insert cone:", smallCounter);
    LabelWinGame = Add<TLabel>("LabelWinGame", 448, 16, 74, 16, "Win game:", smallCounter);
    NumInsCon = Add<TLabel>("NumInsCon", 528, 0, 9, 16, "0", smallCounter);
    NumWinGame = Add<TLabel>("NumWinGame", 528, 16, 9, 16, "0", smallCounter);
    NumWinLine6 = fixedLabel("NumWinLine6", 16, 264, 73, 17, "", lineWin, TAlignment::Center);
    NumWinLine7 = fixedLabel("NumWinLine7", 96, 264, 73, 17, "", lineWin, TAlignment::Center);
    NumWinLine8 = fixedLabel("NumWinLine8", 176, 264, 73, 17, "", lineWin, TAlignment::Center);
    // Listed by line number, line k at index k - 1, unlike the order of creation above.
    WinLineLabels = {NumWinLine1, NumWinLine2, NumWinLine3, NumWinLine4,
                     NumWinLine5, NumWinLine6, NumWinLine7, NumWinLine8};

    const TFont marker = Sans(-11, false, clGrayText);
    // Blue from the start because ShowCounters recolours markers 2 to 8 alone. With Line at 3,
    // markers 2 and 3 turn blue and 4 to 8 grey.
    LabelLine1 = Add<TLabel>("LabelLine1", 0, 144, 12, 13, "1 -", Sans(-11, false, clBlue));
    LabelLine2 = Add<TLabel>("LabelLine2", 0, 64, 12, 13, "2 -", marker);
    LabelLine3 = Add<TLabel>("LabelLine3", 0, 216, 12, 13, "3 -", marker);
    LabelLine4 = Add<TLabel>("LabelLine4", 0, 32, 14, 13, "4 \\", marker);
    LabelLine5 = Add<TLabel>("LabelLine5", 0, 248, 14, 13, "5 /", marker);
    LabelLine6 = Add<TLabel>("LabelLine6", 48, 16, 6, 13, "6", marker);
    LabelLine7 = Add<TLabel>("LabelLine7", 128, 16, 6, 13, "7", marker);
    LabelLine8 = Add<TLabel>("LabelLine8", 208, 16, 6, 13, "8", marker);

    // This label and its amount lie where START stands. Phase reads a hidden START on the machine
    // panel as a win offer, and that is when the place is free for them.
    LabelWinFirst = Add<TLabel>("LabelWinFirst", 312, 320, 36, 24, "WIN", Sans(-19, false, clRed));
    NumWinFirst = fixedLabel("NumWinFirst", 264, 344, 137, 25, "0", Sans(-19, true, clRed),
                             TAlignment::Center);

    // The cards cover the same area as the reels, so the two panels must not be shown together;
    // the handlers hide one before showing the other. Phase also reads this image's visibility to
    // tell whether the double game is on.
    Image1 = image("Image1", 24, 72, 71, 96);
    Image1->Cursor = TCursor::Default; // the dealer's card is not for clicking
    Image2 = image("Image2", 120, 72, 73, 97);
    Image3 = image("Image3", 216, 72, 73, 97);
    Image4 = image("Image4", 312, 72, 73, 97);
    Image5 = image("Image5", 408, 72, 73, 97);
    Image6 = image("Image6", 504, 72, 71, 97);
    // Listed in card order: the dealer's first, then the five the player picks from.
    CardImages = {Image1, Image2, Image3, Image4, Image5, Image6};

    const TFont big = Sans(-19), bigBold = Sans(-19, true), bigRed = Sans(-19, false, clRed);
    LabelMax = Add<TLabel>("LabelMax", 537, 8, 47, 24, "MAX", Sans(-19, true, clRed));
    NumMax = fixedLabel("NumMax", 520, 32, 81, 25, "0", Sans(-19, true, clRed), TAlignment::Center);
    // The three captions of this block end at the same edge, 236 + 77 = 204 + 109 = 234 + 79 =
    // 313, and their amounts all start at 328.
    LabelYourBet = Add<TLabel>("LabelYourBet", 236, 192, 77, 24, "Your Bet:", big);
    LabelYourBet->Alignment = TAlignment::RightJustify;
    NumYourBet = Add<TLabel>("NumYourBet", 328, 192, 10, 24, "0", big);
    LabelDouble = Add<TLabel>("LabelDouble", 204, 272, 109, 24, "Can Win Bet:", bigRed);
    LabelDouble->Alignment = TAlignment::RightJustify;
    NumDoubleBet = Add<TLabel>("NumDoubleBet", 328, 272, 10, 24, "0", bigRed);
    LabelWinBet = Add<TLabel>("LabelWinBet", 234, 232, 79, 24, "Win Bet:", bigBold);
    LabelWinBet->Alignment = TAlignment::RightJustify;
    NumWinBet = Add<TLabel>("NumWinBet", 328, 232, 12, 24, "0", bigBold);

    // Both boxes are created before the buttons that lie inside them, so the buttons stack above.
    // Those buttons are placed in window coordinates, not relative to the box.
    BoxSetBet = Add<TGroupBox>("BoxSetBet", 8, 280, 249, 121, "SET BET");
    BoxSetBet->TabOrder = 16;
    BoxInsCone = Add<TGroupBox>("BoxInsCone", 408, 280, 185, 121, "INSERT CONE");
    BoxInsCone->TabOrder = 15;

    ButtonStart = button("ButtonStart", 280, 312, 105, 65, "START", 24, Sans(-20));
    ButtonLine2 = button("ButtonLine2", 77, 296, 49, 25, "Line 2", 2);
    ButtonLine3 = button("ButtonLine3", 139, 296, 49, 25, "Line 3", 3);
    ButtonMul1 = button("ButtonMul1", 16, 368, 33, 25, "x1", 4);
    ButtonMul2 = button("ButtonMul2", 56, 368, 33, 25, "x2", 5);
    ButtonMul3 = button("ButtonMul3", 96, 368, 33, 25, "x3", 6);
    ButtonMul4 = button("ButtonMul4", 136, 368, 33, 25, "x4", 7);
    ButtonMul5 = button("ButtonMul5", 176, 368, 33, 25, "x5", 8);
    ButtonMul6 = button("ButtonMul6", 216, 368, 33, 25, "x6", 9);
    // Last in the tab order, right after START at 24, although it is the first line button on the
    // screen.
    ButtonLine1 = button("ButtonLine1", 16, 296, 49, 25, "Line 1", 25);
    ButtonPayOut = button("ButtonPayOut", 464, 368, 73, 25, "Pay Out", 10);
    // The captions are text only: the amount passed to InsertCoin is bound in BindEvents, so the
    // two must be changed together.
    ButtonIns10 = button("ButtonIns10", 424, 296, 73, 25, "10 руб.", 11);
    ButtonIns50 = button("ButtonIns50", 424, 328, 73, 25, "50 руб.", 12);
    ButtonIns100 = button("ButtonIns100", 504, 296, 75, 25, "100 руб.", 13);
    ButtonIns500 = button("ButtonIns500", 504, 328, 73, 25, "500 руб.", 14);
    ButtonLine4 = button("ButtonLine4", 200, 296, 49, 25, "Line 4", 17);
    ButtonLine5 = button("ButtonLine5", 16, 328, 49, 25, "Line 5", 18);
    ButtonLine6 = button("ButtonLine6", 77, 328, 49, 25, "Line 6", 19);
    ButtonLine7 = button("ButtonLine7", 139, 328, 49, 25, "Line 7", 20);
    ButtonLine8 = button("ButtonLine8", 200, 328, 49, 25, "Line 8", 21);
    ButtonDouble = button("ButtonDouble", 280, 288, 105, 25, "Double", 22, Sans(-13, true));
    // FormCreate hides only the double panel, so the machine panel's two win buttons are hidden
    // here, to match a start with no win on offer.
    ButtonDouble->SetVisible(false);
    ButtonTakeWin = button("ButtonTakeWin", 280, 376, 105, 25, TakeWinCaption, 23, Sans(-13, true));
    ButtonTakeWin->SetVisible(false);
    ButtonDouble2 = button("ButtonDouble2", 88, 320, 161, 57, "Double", 0, Sans(-20));
    ButtonDouble2->SetVisible(false);
    // ShowDoubleState switches this caption between TakeWinCaption and ReturnCaption, so the width
    // has to hold either.
    ButtonTakeWin2 = button("ButtonTakeWin2", 360, 320, 161, 57, TakeWinCaption, 1, Sans(-20));
    ButtonTakeWin2->SetVisible(false);
}
