/*
 * Checks the stored design of the game window against one table, then checks the window as a
 * whole. Each row of the table becomes a test case of its own, which looks its control up by name
 * in an untouched window and compares kind, bounds, caption, font and visibility. The whole-window
 * tests go over the control list for creation order, label styles, tab order, cursors and click
 * handlers. The last test scales a window to 144 dpi and back to 96, comparing it with a snapshot
 * taken first. Row order matters, since the creation-order test matches table and control list by
 * index.
 */
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "FormFixture.h"

namespace {
// Kinds: L auto-sized label, F fixed-size label, I image, B button, G group box.
// Fonts: S = "MS Sans Serif", T = "Times New Roman", the height, b for bold.
struct LayoutRow {
    // Serves as lookup key and as test case name, so it must be unique and hold nothing but
    // letters, digits and underscores, which is what the test framework accepts in a name.
    const char* Name;
    // Compared with what KindOf returns. L and F are both labels and differ by AutoSize alone.
    char Kind;
    // In pixels at 96 dpi, the scale the window is made at. The scaling test works with edges, so
    // there the right edge is Left + Width: 236 + 77 = 313 for LabelYourBet.
    int Left, Top, Width, Height;
    const char* Caption;
    // Written exactly as FontCode builds it, since the two are compared as text: "T-12b" is Times
    // New Roman, height -12, bold.
    const char* Font;
    TColor FontColor;
};

// Short names keep each row of the table on one line.
constexpr TColor Text = clWindowText, Gray = clGrayText, Hl = clHighlight;

// Every control in creation order, with its stored properties.
const LayoutRow Layout[] = {
    {"PayRow1", 'F', 344, 48, 257, 12, "JP-JP-JP - 10000", "T-12b", Hl},
    {"PayRow3", 'F', 344, 73, 257, 12, "777-777-JP - 3200", "T-12b", Hl},
    {"PayRow2", 'F', 343, 61, 257, 12, "77-77-JP - 1600", "T-12b", Hl},
    {"PayRow4", 'F', 344, 86, 257, 12, "7-7-JP - 800", "T-12b", Hl},
    {"PayRow14", 'F', 344, 218, 257, 12, "LIT-LIT-LIT - 6", "T-12b", Hl},
    {"PayRow9", 'F', 344, 150, 257, 12, "LIT-LIT-JP - 40", "T-12b", Hl},
    {"PayRow8", 'F', 344, 136, 257, 12, "ANY 7-ANY 7-ANY 7 - 50", "T-12b", Hl},
    {"PayRow5", 'F', 344, 99, 257, 12, "777-777-777 - 320", "T-12b", Hl},
    {"PayRow6", 'F', 344, 111, 257, 12, "77-77-77 - 160", "T-12b", Hl},
    {"PayRow7", 'F', 344, 124, 257, 12, "7-7-7 - 80", "T-12b", Hl},
    {"PayRow10", 'F', 344, 164, 257, 12, "3BAR-3BAR-3BAR - 40", "T-12b", Hl},
    {"PayRow11", 'F', 344, 177, 257, 12, "2BAR-2BAR-2BAR - 20", "T-12b", Hl},
    {"PayRow12", 'F', 344, 191, 257, 12, "BAR-BAR-BAR - 10", "T-12b", Hl},
    {"PayRow13", 'F', 344, 205, 257, 12, "ANY BAR -ANY BAR-ANY BAR - 5", "T-12b", Hl},
    {"PayRow15", 'F', 344, 231, 257, 12, "ANY BAR-LIT-LIT - 4", "T-12b", Hl},
    {"PayRow16", 'F', 344, 244, 257, 12, "ANY BAR-ANY BAR-LIT - 2 ", "T-12b", Hl},
    {"Cell_1_1", 'F', 16, 32, 73, 73, "0", "T-27", Text},
    {"Cell_1_2", 'F', 16, 112, 73, 73, "0", "T-27", Text},
    {"Cell_1_3", 'F', 16, 192, 73, 73, "0", "T-27", Text},
    {"Cell_2_1", 'F', 96, 32, 73, 73, "0", "T-27", Text},
    {"Cell_2_2", 'F', 96, 112, 73, 73, "0", "T-27", Text},
    {"Cell_2_3", 'F', 96, 192, 73, 73, "0", "T-27", Text},
    {"Cell_3_1", 'F', 176, 32, 73, 73, "0", "T-27", Text},
    {"Cell_3_2", 'F', 176, 112, 73, 73, "0", "T-27", Text},
    {"Cell_3_3", 'F', 176, 192, 73, 73, "0", "T-27", Text},
    {"LabelWin", 'L', 0, 0, 36, 20, "Win:", "S-16b", Text},
    {"NumWin", 'L', 40, 0, 11, 20, "0", "S-16b", Text},
    {"LabelBet", 'L', 304, 0, 34, 20, "Bet:", "S-16b", Text},
    {"NumBet", 'L', 344, 0, 11, 20, "1", "S-16b", Text},
    {"LabelCredit", 'L', 152, 0, 54, 20, "Credit:", "S-16b", Text},
    {"NumCredit", 'L', 208, 0, 11, 20, "0", "S-16b", Text},
    {"NumPayOut", 'L', 192, 408, 6, 13, "0", "S-11", Gray},
    {"NumPayIn", 'L', 48, 408, 6, 13, "0", "S-11", Gray},
    {"LabelPayOut", 'L', 144, 408, 41, 13, "Pay Out:", "S-11", Gray},
    {"LabelPayIn", 'L', 8, 408, 33, 13, "Pay In:", "S-11", Gray},
    {"LineWin2", 'L', 256, 64, 45, 13, NoLineWin, "S-11b", clRed},
    {"LineWin1", 'L', 256, 144, 45, 13, NoLineWin, "S-11b", clRed},
    {"LineWin3", 'L', 256, 224, 45, 13, NoLineWin, "S-11b", clRed},
    {"LabelStartCount", 'L', 288, 408, 56, 13, "Start Count:", "S-11", Gray},
    {"NumStartCount", 'F', 352, 408, 73, 13, "0", "S-11", Gray},
    {"LineWin4", 'F', 256, 248, 87, 17, "", "S-11b", clRed}, // 41 wide cut its longest text
    {"LineWin5", 'F', 256, 32, 87, 17, "", "S-11b", clRed},
    {"LabelCoinsThisGame", 'L', 440, 0, 81, 16, "Insert cone:", "S-13b", Text},
    {"LabelPaidThisGame", 'L', 448, 16, 74, 16, "Win game:", "S-13b", Text},
    {"NumCoinsThisGame", 'L', 528, 0, 9, 16, "0", "S-13b", Text},
    {"NumPaidThisGame", 'L', 528, 16, 9, 16, "0", "S-13b", Text},
    {"LineWin6", 'F', 16, 264, 73, 17, "", "S-11b", clRed},
    {"LineWin7", 'F', 96, 264, 73, 17, "", "S-11b", clRed},
    {"LineWin8", 'F', 176, 264, 73, 17, "", "S-11b", clRed},
    {"LineMarker1", 'L', 0, 144, 12, 13, "1 -", "S-11", clBlue},
    {"LineMarker2", 'L', 0, 64, 12, 13, "2 -", "S-11", Gray},
    {"LineMarker3", 'L', 0, 216, 12, 13, "3 -", "S-11", Gray},
    {"LineMarker4", 'L', 0, 32, 14, 13, "4 \\", "S-11", Gray},
    {"LineMarker5", 'L', 0, 248, 14, 13, "5 /", "S-11", Gray},
    {"LineMarker6", 'L', 48, 16, 6, 13, "6", "S-11", Gray},
    {"LineMarker7", 'L', 128, 16, 6, 13, "7", "S-11", Gray},
    {"LineMarker8", 'L', 208, 16, 6, 13, "8", "S-11", Gray},
    {"LabelPendingWin", 'L', 312, 320, 36, 24, "WIN", "S-19", clRed},
    {"NumPendingWin", 'F', 264, 344, 137, 25, "0", "S-19b", clRed},
    {"Card1", 'I', 24, 72, 71, 96, "", "S-11", Text},
    {"Card2", 'I', 120, 72, 73, 97, "", "S-11", Text},
    {"Card3", 'I', 216, 72, 73, 97, "", "S-11", Text},
    {"Card4", 'I', 312, 72, 73, 97, "", "S-11", Text},
    {"Card5", 'I', 408, 72, 73, 97, "", "S-11", Text},
    {"Card6", 'I', 504, 72, 71, 97, "", "S-11", Text},
    {"LabelStakeCap", 'L', 537, 8, 47, 24, "MAX", "S-19b", clRed},
    {"NumStakeCap", 'F', 520, 32, 81, 25, "0", "S-19b", clRed},
    {"LabelYourBet", 'L', 236, 192, 77, 24, "Your Bet:", "S-19", Text},
    {"NumYourBet", 'L', 328, 192, 10, 24, "0", "S-19", Text},
    {"LabelCanWin", 'L', 204, 272, 109, 24, "Can Win Bet:", "S-19", clRed},
    {"NumCanWin", 'L', 328, 272, 10, 24, "0", "S-19", clRed},
    {"LabelStake", 'L', 234, 232, 79, 24, "Win Bet:", "S-19b", Text},
    {"NumStake", 'L', 328, 232, 12, 24, "0", "S-19b", Text},
    {"LabelDoubleHint", 'F', 24, 36, 490, 24, "", "S-16b", Text},
    {"BoxSetBet", 'G', 8, 280, 249, 121, "SET BET", "S-11", Text},
    {"BoxCoins", 'G', 408, 280, 185, 121, "INSERT CONE", "S-11", Text},
    {"ButtonStart", 'B', 280, 312, 105, 65, "START", "S-20", Text},
    {"ButtonLine2", 'B', 77, 296, 49, 25, "Line 2", "S-11", Text},
    {"ButtonLine3", 'B', 139, 296, 49, 25, "Line 3", "S-11", Text},
    {"ButtonMul1", 'B', 16, 368, 33, 25, "x1", "S-11", Text},
    {"ButtonMul2", 'B', 56, 368, 33, 25, "x2", "S-11", Text},
    {"ButtonMul3", 'B', 96, 368, 33, 25, "x3", "S-11", Text},
    {"ButtonMul4", 'B', 136, 368, 33, 25, "x4", "S-11", Text},
    {"ButtonMul5", 'B', 176, 368, 33, 25, "x5", "S-11", Text},
    {"ButtonMul6", 'B', 216, 368, 33, 25, "x6", "S-11", Text},
    {"ButtonLine1", 'B', 16, 296, 49, 25, "Line 1", "S-11", Text},
    {"ButtonPayOut", 'B', 464, 368, 73, 25, "Pay Out", "S-11", Text},
    {"ButtonCoin10", 'B', 424, 296, 73, 25, "10 руб.", "S-11", Text},
    {"ButtonCoin50", 'B', 424, 328, 73, 25, "50 руб.", "S-11", Text},
    {"ButtonCoin100", 'B', 504, 296, 75, 25, "100 руб.", "S-11", Text},
    {"ButtonCoin500", 'B', 504, 328, 73, 25, "500 руб.", "S-11", Text},
    {"ButtonLine4", 'B', 200, 296, 49, 25, "Line 4", "S-11", Text},
    {"ButtonLine5", 'B', 16, 328, 49, 25, "Line 5", "S-11", Text},
    {"ButtonLine6", 'B', 77, 328, 49, 25, "Line 6", "S-11", Text},
    {"ButtonLine7", 'B', 139, 328, 49, 25, "Line 7", "S-11", Text},
    {"ButtonLine8", 'B', 200, 328, 49, 25, "Line 8", "S-11", Text},
    {"ButtonDouble", 'B', 280, 288, 105, 25, "Double", "S-13b", Text},
    {"ButtonTakeWin", 'B', 280, 376, 105, 25, "Take Win", "S-13b", Text},
    {"ButtonDoubleAgain", 'B', 88, 320, 161, 57, "Double", "S-20", Text},
    {"ButtonEndDouble", 'B', 360, 320, 161, 57, "Take Win", "S-20", Text},
};

// Packs three font properties into one string, so that a row states them together and a mismatch
// prints both codes. The height brings its own minus sign: "MS Sans Serif", -16 and bold give
// "S-16b". A font name other than the two known ones gives '?', which no row uses, so the
// comparison fails.
std::string FontCode(const TFont& font) {
    std::ostringstream out;
    out << (font.Name == "Times New Roman" ? 'T'
            : font.Name == "MS Sans Serif" ? 'S'
                                           : '?')
        << font.Height << (font.Bold ? "b" : "");
    return out.str();
}

// Turns a control into the table's letter. The tag alone can't tell L from F, so for a label the
// AutoSize flag decides.
char KindOf(const TControl& control) {
    switch (control.Kind) {
    case TControlKind::Label:
        // The cast to a reference throws std::bad_cast if a control tagged as a label is not a
        // TLabel, so a wrong tag fails the test rather than passing as some kind.
        return dynamic_cast<const TLabel&>(control).AutoSize ? 'L' : 'F';
    case TControlKind::Image:
        return 'I';
    case TControlKind::Button:
        return 'B';
    case TControlKind::GroupBox:
        return 'G';
    }
    // Reached by a kind the switch doesn't list. No row has this letter, so such a control fails
    // its comparison.
    return '?';
}

// A window straight from its layout, before start-up has touched it.
class StoredLayout : public testing::TestWithParam<LayoutRow> {
protected:
    // These three come before Form because it is constructed from them; members are built in this
    // order and destroyed in reverse, so they also outlive it. Nothing in the fixture calls
    // DoCreate, which is why the values read are still the stored ones.
    THeadlessHost Host;
    TFixedRandom Random;
    TMemoryStorage Storage;
    TGameWindow Form{Host, Random, Storage.Store};
};
} // namespace

TEST_P(StoredLayout, ControlHasItsStoredProperties) {
    const LayoutRow& row = GetParam();
    const TControl* control = Form.FindControl(row.Name);
    // An assertion, not an expectation: the lines below dereference the pointer, so a missing
    // control has to end this case here. The other cases still run.
    ASSERT_NE(control, nullptr) << row.Name;
    EXPECT_EQ(KindOf(*control), row.Kind) << row.Name;
    EXPECT_EQ(control->Left(), row.Left) << row.Name;
    EXPECT_EQ(control->Top(), row.Top) << row.Name;
    EXPECT_EQ(control->Width(), row.Width) << row.Name;
    EXPECT_EQ(control->Height(), row.Height) << row.Name;
    EXPECT_EQ(control->Caption(), row.Caption) << row.Name;
    EXPECT_EQ(FontCode(control->Font()), row.Font) << row.Name;
    EXPECT_EQ(control->Font().Color, row.FontColor) << row.Name;
    // Picks out four buttons: ButtonDouble, ButtonTakeWin, ButtonDoubleAgain and ButtonEndDouble.
    // The "Button" prefix is needed because LabelDoubleHint also contains "Double" and is visible
    // at first.
    const bool hiddenAtFirst = std::string(row.Name).find("Button") == 0 &&
                               (std::string(row.Name).find("Double") != std::string::npos ||
                                std::string(row.Name).find("TakeWin") != std::string::npos);
    // This is the stored flag, not what a player sees in the course of a game: Card1 and Cell_1_1
    // overlap, for example, and both are expected to be visible here.
    EXPECT_EQ(control->Visible(), !hiddenAtFirst) << row.Name;
}

// Makes one case per row, named after its control, so a failure names the control and one control
// can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(AllControls, StoredLayout, testing::ValuesIn(Layout),
                         [](const auto& info) { return std::string(info.param.Name); });

// Complements the per-row cases, which look controls up by name and so would miss a control absent
// from the table or a changed order.
TEST_F(FormTest, AHundredControlsInCreationOrderEachOnce) {
    const auto& controls = Form.Controls();
    // Has to stop the test on a mismatch, because the loop indexes Layout with positions from the
    // control list.
    ASSERT_EQ(controls.size(), std::size(Layout));
    std::set<std::string> names;
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->Name, Layout[i].Name) << "creation position " << i;
        names.insert(controls[i]->Name);
    }
    // A set drops duplicates, so a name used twice would leave fewer than 100 here.
    EXPECT_EQ(names.size(), 100u);
    // Counted by tag, so L and F rows fall together under Label: 68 + 24 + 6 + 2 = 100. A new
    // control needs its row in the table and a change to these numbers.
    std::map<TControlKind, int> kinds;
    for (const auto& control : controls) ++kinds[control->Kind];
    EXPECT_EQ(kinds[TControlKind::Label], 68);
    EXPECT_EQ(kinds[TControlKind::Button], 24);
    EXPECT_EQ(kinds[TControlKind::Image], 6);
    EXPECT_EQ(kinds[TControlKind::GroupBox], 2);
}

TEST_F(FormTest, WindowPropertiesAndLabelStyles) {
    EXPECT_EQ(Form.Caption, "Ormanti - v. 1.00");
    EXPECT_EQ(Form.ClientWidth, 601);
    EXPECT_EQ(Form.ClientHeight, 427);
    EXPECT_EQ(Form.Color, clBtnFace);
    // Both indices start at 1, and the reel comes first: Cell_2_1 lies 80 to the right of
    // Cell_1_1, Cell_1_2 lies 80 below it.
    for (int reel = 1; reel <= 3; ++reel)
        for (int row = 1; row <= 3; ++row) {
            const TLabel* cell = Form.Cell(reel, row);
            EXPECT_EQ(cell->Name, "Cell_" + std::to_string(reel) + "_" + std::to_string(row));
            EXPECT_EQ(cell->Alignment, TAlignment::Center);
            EXPECT_EQ(cell->Layout, TTextLayout::Center);
        }
    // Full names, matched exactly, unlike the PayRow and Cell_ families, which are matched by
    // prefix below. A prefix would not do for these sets: "LabelStake" also begins
    // "LabelStakeCap", which is left-aligned.
    const std::set<std::string> centred = {"LineWin6", "LineWin7", "LineWin8", "NumPendingWin",
                                           "NumStakeCap"};
    // Their stored right edges coincide: 236 + 77, 234 + 79 and 204 + 109 are all 313, which is 15
    // short of the amounts at 328.
    const std::set<std::string> right = {"LabelYourBet", "LabelStake", "LabelCanWin"};
    for (const auto& control : Form.Controls()) {
        const auto* label = dynamic_cast<const TLabel*>(control.get());
        // Buttons, images and boxes have no label style to check.
        if (!label) continue;
        const std::string& name = label->Name;
        TAlignment expected = TAlignment::LeftJustify;
        // rfind with position 0 can match at the start of the name and nowhere else, so it is a
        // prefix test.
        if (centred.count(name) || name.rfind("PayRow", 0) == 0 || name.rfind("Cell_", 0) == 0)
            expected = TAlignment::Center;
        if (right.count(name)) expected = TAlignment::RightJustify;
        EXPECT_EQ(label->Alignment, expected) << name;
        EXPECT_EQ(label->Color(), name.rfind("Cell_", 0) == 0 ? clWhite : clBtnFace) << name;
        const bool payTable = name.rfind("PayRow", 0) == 0;
        EXPECT_EQ(label->Font().Charset, payTable ? GB2312_CHARSET_ : DEFAULT_CHARSET_) << name;
    }
    // The three right-aligned captions end where the amounts begin, less a gap.
    for (const char* name : {"LabelYourBet", "LabelStake", "LabelCanWin"})
        EXPECT_EQ(Find(name)->BoundsRect().Right, 313) << name;
}

TEST_F(FormTest, TabOrderNumbersButtonsAndBoxesFromZero) {
    // The position in this list is the expected TabOrder, from 0 for ButtonDoubleAgain to 25 for
    // ButtonLine1: the 24 buttons and the two boxes share one numbering. It differs from creation
    // order: ButtonStart is created before the other buttons, yet has 24.
    const std::vector<std::string> order = {
        "ButtonDoubleAgain", "ButtonEndDouble", "ButtonLine2",  "ButtonLine3",   "ButtonMul1",
        "ButtonMul2",        "ButtonMul3",      "ButtonMul4",   "ButtonMul5",    "ButtonMul6",
        "ButtonPayOut",      "ButtonCoin10",    "ButtonCoin50", "ButtonCoin100", "ButtonCoin500",
        "BoxCoins",          "BoxSetBet",       "ButtonLine4",  "ButtonLine5",   "ButtonLine6",
        "ButtonLine7",       "ButtonLine8",     "ButtonDouble", "ButtonTakeWin", "ButtonStart",
        "ButtonLine1"};
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(Find(order[i])->TabOrder, static_cast<int>(i)) << order[i];
}

TEST_F(FormTest, OnlyThePickableCardsShowTheHand) {
    for (const auto& control : Form.Controls()) {
        // Names are compared as text, where "Card20" would also sort between "Card2" and "Card6";
        // the length check keeps such a name out. Card1 sorts below the range and keeps the
        // default cursor.
        const bool hand =
            control->Name >= "Card2" && control->Name <= "Card6" && control->Name.size() == 5;
        EXPECT_EQ(control->Cursor, hand ? TCursor::HandPoint : TCursor::Default) << control->Name;
    }
}

TEST_F(FormTest, EventsAreBoundToTheirControlsOnly) {
    std::set<std::string> withClick;
    for (const auto& control : Form.Controls())
        if (control->OnClick) withClick.insert(control->Name);
    // With the names added below this makes 29: all 24 buttons and Card2 to Card6. Card1 has no
    // click handler, in line with its default cursor.
    std::set<std::string> expected = {"ButtonStart", "ButtonPayOut", "ButtonTakeWin"};
    for (int k = 1; k <= 8; ++k) expected.insert("ButtonLine" + std::to_string(k));
    for (int k = 1; k <= 6; ++k) expected.insert("ButtonMul" + std::to_string(k));
    for (const char* n : {"ButtonCoin10", "ButtonCoin50", "ButtonCoin100", "ButtonCoin500"})
        expected.insert(n);
    for (const char* n : {"ButtonDouble", "ButtonDoubleAgain", "ButtonEndDouble", "Card2", "Card3",
                          "Card4", "Card5", "Card6"})
        expected.insert(n);
    // Comparing whole sets catches both a control that lost its handler and one that gained a
    // handler it shouldn't have.
    EXPECT_EQ(withClick, expected);
    EXPECT_TRUE(Form.OnCreate);
    EXPECT_TRUE(Form.OnDestroy);
}

namespace {
// A control's place and font height copied by value, so that they survive the window being
// rescaled in place.
struct TLaidOut {
    TRect Bounds;
    int FontHeight;
};
// Keeps the order of Controls(), so entry i belongs to control i for as long as no control is
// added or removed between snapshot and comparison.
std::vector<TLaidOut> LaidOut(const TForm& form) {
    std::vector<TLaidOut> all;
    for (const auto& control : form.Controls())
        all.push_back({control->BoundsRect(), control->Font().Height});
    return all;
}
// The edge an auto-sized label keeps when its caption changes; a fixed control keeps all four.
bool AutoSized(const TControl& control) {
    // The cast to a pointer gives null for anything but a label, so buttons, images and boxes
    // count as fixed.
    const auto* label = dynamic_cast<const TLabel*>(&control);
    return label && label->AutoSize;
}
} // namespace

// At 144 dpi every edge and font height of the layout is 1.5 times its own, halves away from
// zero, and the client area 902 x 641; at 96 the layout is what it was made.
TEST(WindowScale, EdgesAndFontsScaleByDpiOver96AndBack) {
    THeadlessHost host;
    TFixedRandom random;
    TMemoryStorage storage;
    TGameWindow form(host, random, storage.Store);
    // Must be taken before the first ScaleTo, since both later comparisons rest on it.
    const std::vector<TLaidOut> made = LaidOut(form);
    // 601 * 1.5 = 901.5, a half, which goes up to 902.
    EXPECT_EQ(TForm::ScaleLength(601, 144), 902);
    // -11 * 1.5 = -16.5, a half, which goes away from zero to -17; rounding halves upwards would
    // give -16 and a smaller font.
    EXPECT_EQ(TForm::ScaleLength(-11, 144), -17);
    // 73 * 120 / 96 = 91.25, which is no half and goes to the nearest, 91.
    EXPECT_EQ(TForm::ScaleLength(73, 120), 91);
    form.ScaleTo(144);
    EXPECT_EQ(form.PixelsPerInch(), 144);
    EXPECT_EQ(form.ClientWidth, 902);
    EXPECT_EQ(form.ClientHeight, 641);
    for (size_t i = 0; i < made.size(); ++i) {
        const TControl& control = *form.Controls()[i];
        const TRect& was = made[i].Bounds;
        const TRect now = control.BoundsRect();
        EXPECT_EQ(control.Font().Height, TForm::ScaleLength(made[i].FontHeight, 144))
            << control.Name;
        // Checked for every control, auto-sized or not: a new text size may move one side edge and
        // the bottom, but not the top.
        EXPECT_EQ(now.Top, TForm::ScaleLength(was.Top, 144)) << control.Name;
        const auto* label = dynamic_cast<const TLabel*>(&control);
        const bool keepsRight = label && label->Alignment == TAlignment::RightJustify;
        // Such a label grows to the left, so its right edge is the one to check: 313 becomes
        // 469.5, then 470. Its left edge depends on the measured text and is skipped.
        if (AutoSized(control) && keepsRight) {
            EXPECT_EQ(now.Right, TForm::ScaleLength(was.Right, 144)) << control.Name;
            continue;
        }
        EXPECT_EQ(now.Left, TForm::ScaleLength(was.Left, 144)) << control.Name;
        if (AutoSized(control)) continue; // measured anew in the larger font
        // Edges are scaled, not sizes, so a width is the difference of two rounded edges. PayRow2
        // runs from 343 to 600, which become 515 and 900: 385 wide, where scaling its width of 257
        // would give 386.
        EXPECT_EQ(now.Right, TForm::ScaleLength(was.Right, 144)) << control.Name;
        EXPECT_EQ(now.Bottom, TForm::ScaleLength(was.Bottom, 144)) << control.Name;
    }
    // An exact return can be demanded: rounding at 144 shifts a value by at most a half, which is
    // a third at 96, too little to reach another whole number. So 902 * 96 / 144 = 601.33 still
    // gives 601.
    form.ScaleTo(96);
    EXPECT_EQ(form.ClientWidth, 601);
    EXPECT_EQ(form.ClientHeight, 427);
    const std::vector<TLaidOut> back = LaidOut(form);
    for (size_t i = 0; i < made.size(); ++i) {
        const TControl& control = *form.Controls()[i];
        // Compared for auto-sized labels too, since the font height comes from scaling alone and
        // not from measured text.
        EXPECT_EQ(back[i].FontHeight, made[i].FontHeight) << control.Name;
        if (AutoSized(control)) continue; // measured by the host: this one only estimates
        EXPECT_EQ(back[i].Bounds.Left, made[i].Bounds.Left) << control.Name;
        EXPECT_EQ(back[i].Bounds.Top, made[i].Bounds.Top) << control.Name;
        EXPECT_EQ(back[i].Bounds.Right, made[i].Bounds.Right) << control.Name;
        EXPECT_EQ(back[i].Bounds.Bottom, made[i].Bounds.Bottom) << control.Name;
    }
}
