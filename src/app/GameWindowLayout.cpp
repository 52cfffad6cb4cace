// The window's layout: one table of every control with its place, caption, look, Tab order,
// panel and slot, in the order that decides their stacking. Creation and the panels walk it.
#include <type_traits>

#include "app/About.h"
#include "app/GameWindow.h"

namespace {
// How a control looks: its font and, for a label, whether it keeps its size and where its
// caption stands in it.
// clang-format off
enum class TLook {
    // A look added here needs its own case in Appearance, or it falls through to the plain default
    // there. Card and DealerCard look the same; CreateControls tells them apart to give the hand
    // cursor only to cards the player can pick.
    PayTable, Reel, Counter, SmallCounter, Lifetime, LifetimeColumn, LineWin, DiagonalWin,
    ColumnWin, PlayedMarker, Marker, WinCaption, WinAmount, CapCaption, Big, BigRight, BigRed,
    BigRedRight, BigBold, BigBoldRight, Hint, Card, DealerCard, Plain, Large, Bold
};
// clang-format on

TFont Sans(int height, bool bold = false, TColor color = clWindowText) {
    // The typeface and charset stay at the defaults of TFont; only size, weight and colour are
    // chosen here.
    TFont font;
    font.Height = height;
    font.Bold = bold;
    font.Color = color;
    return font;
}

// Starts from Sans so that size, weight and colour are set in one place, then replaces the
// typeface and charset.
TFont Times(int height, bool bold, TColor color, int charset) {
    TFont font = Sans(height, bold, color);
    font.Name = "Times New Roman";
    font.Charset = charset;
    return font;
}

// The defaults describe a left-aligned label that follows its caption, so a look names only what
// differs, and {} is a complete, plain appearance. Only the font matters for buttons and group
// boxes: CreateControls reads Fixed and Alignment for labels alone.
struct TAppearance {
    TFont Font;
    bool Fixed = false; // a label that keeps its size rather than taking its caption's
    TAlignment Alignment = TAlignment::LeftJustify;
};

// Maps each look to its appearance. Place and size are not decided here but in the table's row, so
// a fixed look is only as wide as the row that uses it.
TAppearance Appearance(TLook look) {
    using A = TAlignment;
    switch (look) {
    case TLook::PayTable:
        return {Times(-12, true, clHighlight, GB2312_CHARSET_), true, A::Center};
    case TLook::Reel:
        // This centres the symbol horizontally only. The vertical centring and the white colour of
        // a reel cell are no part of TAppearance; CreateControls adds them when it meets this
        // look.
        return {Times(-27, false, clWindowText, DEFAULT_CHARSET_), true, A::Center};
    case TLook::Counter:
        return {Sans(-16, true)};
    case TLook::SmallCounter:
        return {Sans(-13, true)};
    case TLook::Lifetime:
        return {Sans(-11, false, clGrayText)};
    case TLook::LifetimeColumn:
        // Same font as Lifetime, but the label keeps the width of its row: the start count stays
        // 73 pixels wide whatever number it shows.
        return {Sans(-11, false, clGrayText), true};
    case TLook::LineWin:
        return {Sans(-11, true, clRed)};
    // The diagonals' labels reach to the pay table: 41 pixels cut "\ 10000x6" to "\ 10".
    case TLook::DiagonalWin:
        // Both rows start at 256 and are 87 wide, so they end at 343, exactly where the leftmost
        // pay row begins. With a fixed size a longer win text cannot run into the pay table, but
        // it is cut if it needs more than those 87 pixels.
        return {Sans(-11, true, clRed), true};
    case TLook::ColumnWin:
        // The rows repeat the left edge and the width of the reel cells (16, 96 and 176, each 73
        // wide), so a centred win stands under the middle of its column. Moving a reel means
        // moving its label too.
        return {Sans(-11, true, clRed), true, A::Center};
    case TLook::PlayedMarker:
        return {Sans(-11, false, clBlue)};
    case TLook::Marker:
        return {Sans(-11, false, clGrayText)};
    case TLook::WinCaption:
        return {Sans(-19, false, clRed)};
    case TLook::WinAmount:
        // Fixed and centred, so an amount stays in the middle of its box as its digits grow.
        // NumPendingWin, 137 wide from 264, has its middle at 332.5, the same as START, 105 wide
        // from 280.
        return {Sans(-19, true, clRed), true, A::Center};
    case TLook::CapCaption:
        return {Sans(-19, true, clRed)};
    case TLook::Big:
        return {Sans(-19)};
    case TLook::BigRight:
        // The right-aligned captions of the double game share one right edge: 236 + 77, 204 + 109
        // and 234 + 79 all give 313, which leaves 15 pixels before the amounts at 328.
        return {Sans(-19), false, A::RightJustify};
    case TLook::BigRed:
        return {Sans(-19, false, clRed)};
    case TLook::BigRedRight:
        return {Sans(-19, false, clRed), false, A::RightJustify};
    case TLook::BigBold:
        return {Sans(-19, true)};
    case TLook::BigBoldRight:
        return {Sans(-19, true), false, A::RightJustify};
    case TLook::Hint:
        return {Sans(-16, true), true};
    case TLook::Large:
        return {Sans(-20)};
    case TLook::Bold:
        return {Sans(-13, true)};
    // These looks add nothing of their own. The cards are images and are made without a font;
    // Plain serves the small buttons and the group boxes.
    case TLook::Card:
    case TLook::DealerCard:
    case TLook::Plain:
        break;
    }
    // Default font, size taken from the caption, left-aligned.
    return {};
}

// Declared without a body on purpose: a slot whose field points to a type without a specialization
// below fails to build instead of making the wrong control. A new kind needs a specialization here
// and a case in CreateControls.
template <typename T> constexpr TControlKind KindOf();
template <> constexpr TControlKind KindOf<TLabel>() {
    return TControlKind::Label;
}
template <> constexpr TControlKind KindOf<TButton>() {
    return TControlKind::Button;
}
template <> constexpr TControlKind KindOf<TImage>() {
    return TControlKind::Image;
}
template <> constexpr TControlKind KindOf<TGroupBox>() {
    return TControlKind::GroupBox;
}

// Where a made control goes among the window's controls: a field of its own or a place in the
// array of its kind. Its kind follows from the slot's type.
struct TSlot {
    // CreateControls chooses the class to create by this value, and Put casts to the type it was
    // derived from. The two have to agree, because the cast is not checked at run time.
    TControlKind Kind;
    // A plain function pointer that receives the controls as an argument: the table exists apart
    // from any window, so a row cannot hold the address of a field in one.
    void (*Put)(TGameControls& controls, TControl* control);
};

// The slot of a single field, given as a pointer to member. The field's pointer type is read from
// an expression that is never evaluated, so no TGameControls is built; stripping the reference and
// the pointer leaves the control class, e.g. TLabel for &C::NumWin.
template <auto Field> constexpr TSlot Own() {
    using T = std::remove_pointer_t<std::remove_reference_t<decltype(TGameControls{}.*Field)>>;
    // The field is a template argument, so the lambda captures nothing and can convert to the
    // function pointer in TSlot.
    return {KindOf<T>(),
            [](TGameControls& c, TControl* made) { c.*Field = static_cast<T*>(made); }};
}

// The slot of one element in an array of controls. Index counts from 0 while the control names
// count from 1: PayRow3 goes to At<&C::PayRows, 2>. The rows are not sorted by number, so the
// index has to be checked against the name, not against the neighbouring row.
template <auto Array, size_t Index> constexpr TSlot At() {
    using T = std::remove_pointer_t<
        typename std::remove_reference_t<decltype(TGameControls{}.*Array)>::value_type>;
    return {KindOf<T>(),
            [](TGameControls& c, TControl* made) { (c.*Array)[Index] = static_cast<T*>(made); }};
}

// The slot of a reel cell, with reel and row counted from 1 as in the cell's name: CellAt<2, 3> is
// Cell_2_3 and fills Cells[1][2]. The kind is written out because Cells is nested and does not go
// through At.
template <size_t Reel, size_t Row> constexpr TSlot CellAt() {
    return {TControlKind::Label, [](TGameControls& c, TControl* made) {
                c.Cells[Reel - 1][Row - 1] = static_cast<TLabel*>(made);
            }};
}

// Decides which of the window's two lists, MachinePanel or DoublePanel, a control joins.
enum class TPanel { Machine, Double };
// Lies outside the numbers the table hands out, which run from 0 to 25.
constexpr int NoTab = -1;

// An aggregate filled by position: a row may stop after its slot and take the defaults, but one
// that sets TabOrder must name its panel first, and one that sets Shown must give both.
struct TControlRow {
    const char* Name;
    // Pixels in the window's client area, also for buttons drawn inside a box: ButtonLine2 at (77,
    // 296) is not relative to BoxSetBet at (8, 280). Moving a box therefore does not move its
    // buttons.
    int Left, Top, Width, Height;
    const char* Caption;
    TLook Look;
    TSlot Slot;
    TPanel Panel = TPanel::Machine;
    // Both panels share one numbering: the double game's two buttons have 0 and 1, the machine's
    // controls 2 to 25, each used once. A new button needs a number that is still free.
    int TabOrder = NoTab; // buttons and group boxes
    bool Shown = true;    // the buttons of a win and of the double game wait hidden
};

using C = TGameControls;
constexpr TPanel Double = TPanel::Double;

// clang-format off
const TControlRow Layout[] = {
    // The pay table: text only; what pays is decided by the pay rule.
    {"PayRow1", 344, 48, 257, 12, "JP-JP-JP - 10000", TLook::PayTable, At<&C::PayRows, 0>()},
    {"PayRow3", 344, 73, 257, 12, "777-777-JP - 3200", TLook::PayTable, At<&C::PayRows, 2>()},
    {"PayRow2", 343, 61, 257, 12, "77-77-JP - 1600", TLook::PayTable, At<&C::PayRows, 1>()},
    {"PayRow4", 344, 86, 257, 12, "7-7-JP - 800", TLook::PayTable, At<&C::PayRows, 3>()},
    {"PayRow14", 344, 218, 257, 12, "LIT-LIT-LIT - 6", TLook::PayTable, At<&C::PayRows, 13>()},
    {"PayRow9", 344, 150, 257, 12, "LIT-LIT-JP - 40", TLook::PayTable, At<&C::PayRows, 8>()},
    {"PayRow8", 344, 136, 257, 12, "ANY 7-ANY 7-ANY 7 - 50", TLook::PayTable, At<&C::PayRows, 7>()},
    {"PayRow5", 344, 99, 257, 12, "777-777-777 - 320", TLook::PayTable, At<&C::PayRows, 4>()},
    {"PayRow6", 344, 111, 257, 12, "77-77-77 - 160", TLook::PayTable, At<&C::PayRows, 5>()},
    {"PayRow7", 344, 124, 257, 12, "7-7-7 - 80", TLook::PayTable, At<&C::PayRows, 6>()},
    {"PayRow10", 344, 164, 257, 12, "3BAR-3BAR-3BAR - 40", TLook::PayTable, At<&C::PayRows, 9>()},
    {"PayRow11", 344, 177, 257, 12, "2BAR-2BAR-2BAR - 20", TLook::PayTable, At<&C::PayRows, 10>()},
    {"PayRow12", 344, 191, 257, 12, "BAR-BAR-BAR - 10", TLook::PayTable, At<&C::PayRows, 11>()},
    {"PayRow13", 344, 205, 257, 12, "ANY BAR -ANY BAR-ANY BAR - 5", TLook::PayTable, At<&C::PayRows, 12>()},
    {"PayRow15", 344, 231, 257, 12, "ANY BAR-LIT-LIT - 4", TLook::PayTable, At<&C::PayRows, 14>()},
    {"PayRow16", 344, 244, 257, 12, "ANY BAR-ANY BAR-LIT - 2 ", TLook::PayTable, At<&C::PayRows, 15>()},
    // The reel cells: reel c, row r at (16 + 80(c-1), 32 + 80(r-1)).
    {"Cell_1_1", 16, 32, 73, 73, "0", TLook::Reel, CellAt<1, 1>()},
    {"Cell_1_2", 16, 112, 73, 73, "0", TLook::Reel, CellAt<1, 2>()},
    {"Cell_1_3", 16, 192, 73, 73, "0", TLook::Reel, CellAt<1, 3>()},
    {"Cell_2_1", 96, 32, 73, 73, "0", TLook::Reel, CellAt<2, 1>()},
    {"Cell_2_2", 96, 112, 73, 73, "0", TLook::Reel, CellAt<2, 2>()},
    {"Cell_2_3", 96, 192, 73, 73, "0", TLook::Reel, CellAt<2, 3>()},
    {"Cell_3_1", 176, 32, 73, 73, "0", TLook::Reel, CellAt<3, 1>()},
    {"Cell_3_2", 176, 112, 73, 73, "0", TLook::Reel, CellAt<3, 2>()},
    {"Cell_3_3", 176, 192, 73, 73, "0", TLook::Reel, CellAt<3, 3>()},
    // The counters.
    {"LabelWin", 0, 0, 36, 20, "Win:", TLook::Counter, Own<&C::LabelWin>()},
    {"NumWin", 40, 0, 11, 20, "0", TLook::Counter, Own<&C::NumWin>()},
    {"LabelBet", 304, 0, 34, 20, "Bet:", TLook::Counter, Own<&C::LabelBet>()},
    {"NumBet", 344, 0, 11, 20, "1", TLook::Counter, Own<&C::NumBet>()},
    {"LabelCredit", 152, 0, 54, 20, "Credit:", TLook::Counter, Own<&C::LabelCredit>()},
    {"NumCredit", 208, 0, 11, 20, "0", TLook::Counter, Own<&C::NumCredit>()},
    {"NumPayOut", 192, 408, 6, 13, "0", TLook::Lifetime, Own<&C::NumPayOut>()},
    {"NumPayIn", 48, 408, 6, 13, "0", TLook::Lifetime, Own<&C::NumPayIn>()},
    {"LabelPayOut", 144, 408, 41, 13, "Pay Out:", TLook::Lifetime, Own<&C::LabelPayOut>()},
    {"LabelPayIn", 8, 408, 33, 13, "Pay In:", TLook::Lifetime, Own<&C::LabelPayIn>()},
    {"LineWin2", 256, 64, 45, 13, ElevenBlanks, TLook::LineWin, At<&C::LineWinLabels, 1>()},
    {"LineWin1", 256, 144, 45, 13, ElevenBlanks, TLook::LineWin, At<&C::LineWinLabels, 0>()},
    {"LineWin3", 256, 224, 45, 13, ElevenBlanks, TLook::LineWin, At<&C::LineWinLabels, 2>()},
    {"LabelStartCount", 288, 408, 56, 13, "Start Count:", TLook::Lifetime, Own<&C::LabelStartCount>()},
    {"NumStartCount", 352, 408, 73, 13, "0", TLook::LifetimeColumn, Own<&C::NumStartCount>()},
    {"LineWin4", 256, 248, 87, 17, "", TLook::DiagonalWin, At<&C::LineWinLabels, 3>()},
    {"LineWin5", 256, 32, 87, 17, "", TLook::DiagonalWin, At<&C::LineWinLabels, 4>()},
    {"LabelCoinsThisGame", 440, 0, 81, 16, "Insert cone:", TLook::SmallCounter, Own<&C::LabelCoinsThisGame>()},
    {"LabelPaidThisGame", 448, 16, 74, 16, "Win game:", TLook::SmallCounter, Own<&C::LabelPaidThisGame>()},
    {"NumCoinsThisGame", 528, 0, 9, 16, "0", TLook::SmallCounter, Own<&C::NumCoinsThisGame>()},
    {"NumPaidThisGame", 528, 16, 9, 16, "0", TLook::SmallCounter, Own<&C::NumPaidThisGame>()},
    {"LineWin6", 16, 264, 73, 17, "", TLook::ColumnWin, At<&C::LineWinLabels, 5>()},
    {"LineWin7", 96, 264, 73, 17, "", TLook::ColumnWin, At<&C::LineWinLabels, 6>()},
    {"LineWin8", 176, 264, 73, 17, "", TLook::ColumnWin, At<&C::LineWinLabels, 7>()},
    // The lines' markers: line 1 is always played.
    {"LineMarker1", 0, 144, 12, 13, "1 -", TLook::PlayedMarker, At<&C::LineMarkers, 0>()},
    {"LineMarker2", 0, 64, 12, 13, "2 -", TLook::Marker, At<&C::LineMarkers, 1>()},
    {"LineMarker3", 0, 216, 12, 13, "3 -", TLook::Marker, At<&C::LineMarkers, 2>()},
    {"LineMarker4", 0, 32, 14, 13, "4 \\", TLook::Marker, At<&C::LineMarkers, 3>()},
    {"LineMarker5", 0, 248, 14, 13, "5 /", TLook::Marker, At<&C::LineMarkers, 4>()},
    {"LineMarker6", 48, 16, 6, 13, "6", TLook::Marker, At<&C::LineMarkers, 5>()},
    {"LineMarker7", 128, 16, 6, 13, "7", TLook::Marker, At<&C::LineMarkers, 6>()},
    {"LineMarker8", 208, 16, 6, 13, "8", TLook::Marker, At<&C::LineMarkers, 7>()},
    {"LabelPendingWin", 312, 320, 36, 24, "WIN", TLook::WinCaption, Own<&C::LabelPendingWin>()},
    {"NumPendingWin", 264, 344, 137, 25, "0", TLook::WinAmount, Own<&C::NumPendingWin>()},
    // The double game.
    {"Card1", 24, 72, 71, 96, "", TLook::DealerCard, At<&C::CardImages, 0>(), Double},
    {"Card2", 120, 72, 73, 97, "", TLook::Card, At<&C::CardImages, 1>(), Double},
    {"Card3", 216, 72, 73, 97, "", TLook::Card, At<&C::CardImages, 2>(), Double},
    {"Card4", 312, 72, 73, 97, "", TLook::Card, At<&C::CardImages, 3>(), Double},
    {"Card5", 408, 72, 73, 97, "", TLook::Card, At<&C::CardImages, 4>(), Double},
    {"Card6", 504, 72, 71, 97, "", TLook::Card, At<&C::CardImages, 5>(), Double},
    {"LabelStakeCap", 537, 8, 47, 24, "MAX", TLook::CapCaption, Own<&C::LabelStakeCap>(), Double},
    {"NumStakeCap", 520, 32, 81, 25, "0", TLook::WinAmount, Own<&C::NumStakeCap>(), Double},
    {"LabelYourBet", 236, 192, 77, 24, "Your Bet:", TLook::BigRight, Own<&C::LabelYourBet>(), Double},
    {"NumYourBet", 328, 192, 10, 24, "0", TLook::Big, Own<&C::NumYourBet>(), Double},
    {"LabelCanWin", 204, 272, 109, 24, "Can Win Bet:", TLook::BigRedRight, Own<&C::LabelCanWin>(), Double},
    {"NumCanWin", 328, 272, 10, 24, "0", TLook::BigRed, Own<&C::NumCanWin>(), Double},
    {"LabelStake", 234, 232, 79, 24, "Win Bet:", TLook::BigBoldRight, Own<&C::LabelStake>(), Double},
    {"NumStake", 328, 232, 12, 24, "0", TLook::BigBold, Own<&C::NumStake>(), Double},
    {"LabelDoubleHint", 24, 36, 490, 24, "", TLook::Hint, Own<&C::LabelDoubleHint>(), Double},
    // The machine's buttons, in their boxes, and the double game's.
    {"BoxSetBet", 8, 280, 249, 121, "SET BET", TLook::Plain, Own<&C::BoxSetBet>(), TPanel::Machine, 16},
    {"BoxCoins", 408, 280, 185, 121, "INSERT CONE", TLook::Plain, Own<&C::BoxCoins>(), TPanel::Machine, 15},
    {"ButtonStart", 280, 312, 105, 65, "START", TLook::Large, Own<&C::ButtonStart>(), TPanel::Machine, 24},
    {"ButtonLine2", 77, 296, 49, 25, "Line 2", TLook::Plain, At<&C::LineButtons, 1>(), TPanel::Machine, 2},
    {"ButtonLine3", 139, 296, 49, 25, "Line 3", TLook::Plain, At<&C::LineButtons, 2>(), TPanel::Machine, 3},
    {"ButtonMul1", 16, 368, 33, 25, "x1", TLook::Plain, At<&C::MulButtons, 0>(), TPanel::Machine, 4},
    {"ButtonMul2", 56, 368, 33, 25, "x2", TLook::Plain, At<&C::MulButtons, 1>(), TPanel::Machine, 5},
    {"ButtonMul3", 96, 368, 33, 25, "x3", TLook::Plain, At<&C::MulButtons, 2>(), TPanel::Machine, 6},
    {"ButtonMul4", 136, 368, 33, 25, "x4", TLook::Plain, At<&C::MulButtons, 3>(), TPanel::Machine, 7},
    {"ButtonMul5", 176, 368, 33, 25, "x5", TLook::Plain, At<&C::MulButtons, 4>(), TPanel::Machine, 8},
    {"ButtonMul6", 216, 368, 33, 25, "x6", TLook::Plain, At<&C::MulButtons, 5>(), TPanel::Machine, 9},
    {"ButtonLine1", 16, 296, 49, 25, "Line 1", TLook::Plain, At<&C::LineButtons, 0>(), TPanel::Machine, 25},
    {"ButtonPayOut", 464, 368, 73, 25, "Pay Out", TLook::Plain, Own<&C::ButtonPayOut>(), TPanel::Machine, 10},
    {"ButtonCoin10", 424, 296, 73, 25, "10 руб.", TLook::Plain, At<&C::CoinButtons, 0>(), TPanel::Machine, 11},
    {"ButtonCoin50", 424, 328, 73, 25, "50 руб.", TLook::Plain, At<&C::CoinButtons, 1>(), TPanel::Machine, 12},
    {"ButtonCoin100", 504, 296, 75, 25, "100 руб.", TLook::Plain, At<&C::CoinButtons, 2>(), TPanel::Machine, 13},
    {"ButtonCoin500", 504, 328, 73, 25, "500 руб.", TLook::Plain, At<&C::CoinButtons, 3>(), TPanel::Machine, 14},
    {"ButtonLine4", 200, 296, 49, 25, "Line 4", TLook::Plain, At<&C::LineButtons, 3>(), TPanel::Machine, 17},
    {"ButtonLine5", 16, 328, 49, 25, "Line 5", TLook::Plain, At<&C::LineButtons, 4>(), TPanel::Machine, 18},
    {"ButtonLine6", 77, 328, 49, 25, "Line 6", TLook::Plain, At<&C::LineButtons, 5>(), TPanel::Machine, 19},
    {"ButtonLine7", 139, 328, 49, 25, "Line 7", TLook::Plain, At<&C::LineButtons, 6>(), TPanel::Machine, 20},
    {"ButtonLine8", 200, 328, 49, 25, "Line 8", TLook::Plain, At<&C::LineButtons, 7>(), TPanel::Machine, 21},
    {"ButtonDouble", 280, 288, 105, 25, "Double", TLook::Bold, Own<&C::ButtonDouble>(), TPanel::Machine, 22, false},
    {"ButtonTakeWin", 280, 376, 105, 25, TakeWinCaption, TLook::Bold, Own<&C::ButtonTakeWin>(), TPanel::Machine, 23, false},
    {"ButtonDoubleAgain", 88, 320, 161, 57, "Double", TLook::Large, Own<&C::ButtonDoubleAgain>(), Double, 0, false},
    {"ButtonEndDouble", 360, 320, 161, 57, TakeWinCaption, TLook::Large, Own<&C::ButtonEndDouble>(), Double, 1, false},
};
// clang-format on
} // namespace

// Fills the control pointers that the handlers and the display refresh use, so it must run before
// any of them. It is meant for a single run: another would create a second set of controls and
// append them to the panel lists again.
void TGameWindow::CreateControls() {
    Caption = "Ormanti - " + ShownVersion();
    // The width is the right edge of the pay table, 344 + 257 = 601, which is also where
    // NumStakeCap ends (520 + 81).
    ClientWidth = 601;
    ClientHeight = 427;
    for (const TControlRow& row : Layout) {
        const TAppearance look = Appearance(row.Look);
        // Each case must set this, since the steps after the switch use it for every kind without
        // a check.
        TControl* made = nullptr;
        switch (row.Slot.Kind) {
        case TControlKind::Label: {
            TLabel* label = Add<TLabel>(row.Name, row.Left, row.Top, row.Width, row.Height,
                                        row.Caption, look.Font);
            // For a label that is not fixed, the row's size is only a start: NumCredit is 11 wide
            // for "0" and then follows its caption.
            label->AutoSize = !look.Fixed;
            label->Alignment = look.Alignment;
            if (row.Look == TLook::Reel) {
                label->SetColor(clWhite);
                label->Layout = TTextLayout::Center;
            }
            made = label;
            break;
        }
        case TControlKind::Button:
            made = Add<TButton>(row.Name, row.Left, row.Top, row.Width, row.Height, row.Caption,
                                look.Font);
            break;
        case TControlKind::Image:
            // No caption or font is passed, so those columns mean nothing for images. The picture
            // arrives later, when ShowDoubleState loads the card's face or back.
            made = Add<TImage>(row.Name, row.Left, row.Top, row.Width, row.Height);
            // The dealer's card is not for clicking.
            if (row.Look == TLook::Card) made->Cursor = TCursor::HandPoint;
            break;
        case TControlKind::GroupBox:
            made = Add<TGroupBox>(row.Name, row.Left, row.Top, row.Width, row.Height, row.Caption,
                                  look.Font);
            break;
        }
        // Set for every kind; labels and cards get NoTab. The cards are reached from the keyboard
        // by their shortcuts instead, through PickByKey.
        made->TabOrder = row.TabOrder;
        // A control that starts hidden still goes into its slot and its panel's list below, so the
        // handlers can show it later.
        if (!row.Shown) made->SetVisible(false);
        row.Slot.Put(*this, made);
        (row.Panel == TPanel::Machine ? MachinePanel : DoublePanel).push_back(made);
    }
}
