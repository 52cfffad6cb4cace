// Events through the form window: button commands, clicks on painted controls, the cursor,
// the keyboard as the message loop sees it, and errors escaping a handler.
#include "FormWindowTestForm.h"
#include "Input.h"

namespace {

using FormWindowInput = FormWindowFixture;

class Keyboard : public FormWindowFixture {
protected:
    void Press(UINT key, bool shift = false) { PressKey(Window, key, shift); }
    std::string FocusedName() const {
        // A control may have no window handle. Without the null check it would match whenever
        // GetFocus() returns null, and the focus would seem to sit on that control.
        for (const auto& control : Form.Controls())
            if (Handle(control.get()) && Handle(control.get()) == GetFocus()) return control->Name;
        return GetFocus() == Window.Handle() ? "(form)" : "(elsewhere)";
    }
    void Focus(const TControl* control) {
        // The assertion ends only this helper, not the calling test, but it still marks the test
        // as failed when the focus did not arrive.
        SetFocus(Handle(control));
        ASSERT_EQ(FocusedName(), control->Name);
    }
};

struct TabStep {
    const char* From;
    bool Back;
    const char* To;
};
void PrintTo(const TabStep& step, std::ostream* out) {
    *out << (step.Back ? "Shift+Tab from " : "Tab from ") << step.From;
}

// Visible buttons in TabOrder: A 0, Over 2, B 3, C 5, Rub 6, Throw 7. Gone (1) is hidden and
// Group (4) is a group box.
const TabStep TabSteps[] = {
    {"A", false, "Over"},  {"Over", false, "B"}, {"B", false, "C"},   {"C", false, "Rub"},
    {"Throw", false, "A"}, {"A", true, "Throw"}, {"B", true, "Over"}, {"Over", true, "A"},
};

class TabKey : public Keyboard, public testing::WithParamInterface<TabStep> {};

// Steps follow TabOrder, not creation order: A (0) goes to Over (2) because Gone (1) is hidden, B
// (3) goes to C (5) past the group box, and Throw (7) wraps round to A. Moving the focus must
// click nothing, hence the empty map at the end.
TEST_P(TabKey, MovesTheFocusAmongVisibleButtonsInTabOrder) {
    const TabStep& step = GetParam();
    Focus(Form.FindControl(step.From));
    Press(VK_TAB, step.Back);
    EXPECT_EQ(FocusedName(), step.To) << (step.Back ? "Shift+Tab from " : "Tab from ") << step.From;
    EXPECT_TRUE(Form.Clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(FormWindow, TabKey, testing::ValuesIn(TabSteps));

class ConfirmKey : public Keyboard, public testing::WithParamInterface<UINT> {};

TEST_P(ConfirmKey, ClicksTheFocusedButtonOnce) {
    Focus(Form.B);
    Press(GetParam());
    EXPECT_EQ(Form.Clicks, (std::map<std::string, int>{{"B", 1}})) << "key " << GetParam();
    EXPECT_EQ(FocusedName(), "B");
}

INSTANTIATE_TEST_SUITE_P(FormWindow, ConfirmKey, testing::Values(VK_SPACE, VK_RETURN));

TEST_F(Keyboard, EnterHeldDownClicksOnce) {
    Focus(Form.A);
    // Posted, so that Pump() takes them through the message loop. In the last argument the low
    // bits hold a repeat count of 1, bit 30 tells that the key was already down, and the final
    // 0xC0000001 adds bit 31 for the release.
    PostMessageW(Handle(Form.A), WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(Handle(Form.A), WM_KEYDOWN, VK_RETURN, 0x40000001); // auto-repeat
    PostMessageW(Handle(Form.A), WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001));
    Pump();
    EXPECT_EQ(Form.Clicks, (std::map<std::string, int>{{"A", 1}}));
}

TEST_F(Keyboard, HidingTheFocusedButtonPassesTheFocusOnInTabOrder) {
    Focus(Form.Over);
    Form.Over->SetVisible(false);
    EXPECT_EQ(FocusedName(), "B");
    Press(VK_TAB);
    EXPECT_EQ(FocusedName(), "C");
    Press(VK_RETURN);
    EXPECT_EQ(Form.Clicks, (std::map<std::string, int>{{"C", 1}}));
}

TEST_F(Keyboard, WithoutVisibleButtonsTheFormKeepsTheFocus) {
    Focus(Form.A);
    // A goes last because it holds the focus: the earlier calls leave it there, and hiding A then
    // finds no visible button to pass it to.
    for (TButton* button : {Form.Over, Form.B, Form.C, Form.Rub, Form.Throw, Form.A})
        button->SetVisible(false);
    EXPECT_EQ(FocusedName(), "(form)");
    Press(VK_TAB);
    Press(VK_RETURN);
    EXPECT_EQ(FocusedName(), "(form)");
    Form.C->SetVisible(true);
    Press(VK_TAB);
    EXPECT_EQ(FocusedName(), "C");
    EXPECT_TRUE(Form.Clicks.empty());
}

class ButtonCommand : public FormWindowFixture, public testing::WithParamInterface<const char*> {};

TEST_P(ButtonCommand, ReachesThatButtonOnly) {
    PressButton(Window, *Form.FindControl(GetParam()));
    EXPECT_EQ(Form.Clicks, (std::map<std::string, int>{{GetParam(), 1}}));
}

// Throw is left out: its handler throws instead of counting a click.
INSTANTIATE_TEST_SUITE_P(FormWindow, ButtonCommand, testing::Values("A", "Over", "C", "Rub"));

struct MouseClick {
    const char* What;
    int DownX, DownY, UpX, UpY;
    std::map<std::string, int> Clicks;
};
void PrintTo(const MouseClick& click, std::ostream* out) {
    *out << click.What;
}

// Card spans 240..359 by 40..179, but its picture only 71 x 96 of that, so (350, 170) is inside
// the image and beside the picture. The release at (200, 60) falls on the bare form. An empty map
// means that no click was counted.
const MouseClick MouseClicks[] = {
    {"on the image's picture", 260, 60, 262, 61, {{"Card", 1}}},
    {"on the image beside its picture", 350, 170, 350, 170, {{"Card", 1}}},
    {"on an image without a picture", 265, 225, 265, 225, {{"Empty", 1}}},
    {"pressed on the image, released off it", 260, 60, 200, 60, {}},
    {"on a label", 50, 20, 50, 20, {}},
    {"on the bare form", 300, 400, 300, 400, {}},
    {"on a label inside a group box", 430, 200, 430, 200, {}},
};

class Mouse : public FormWindowFixture, public testing::WithParamInterface<MouseClick> {};

TEST_P(Mouse, ClickGoesToTheImageUnderIt) {
    const MouseClick& click = GetParam();
    DragClick(Window, click.DownX, click.DownY, click.UpX, click.UpY);
    EXPECT_EQ(Form.Clicks, click.Clicks) << click.What;
}

INSTANTIATE_TEST_SUITE_P(FormWindow, Mouse, testing::ValuesIn(MouseClicks));

TEST_F(FormWindowInput, HandCursorOverAnImageThatAsksForIt) {
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND), arrow = LoadCursorW(nullptr, IDC_ARROW);
    // WM_SETCURSOR carries no coordinates, so the real cursor is moved to the point first; the
    // sent message then makes the window choose for that place, and GetCursor() reads the choice.
    const auto cursorAt = [&](int x, int y) {
        POINT point{x, y};
        ClientToScreen(Window.Handle(), &point);
        SetCursorPos(point.x, point.y);
        SendMessageW(Window.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Window.Handle()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(cursorAt(260, 60), hand) << "over Card";
    EXPECT_EQ(cursorAt(50, 20), arrow) << "over a label";
    EXPECT_EQ(cursorAt(265, 225), arrow) << "over an image with the default cursor";
}

TEST_F(FormWindowInput, ErrorInAHandlerIsShownAndTheWindowGoesOn) {
    // The fixture has set RecordError as the error box, so the failure is recorded and no modal
    // box stops the test.
    PressButton(Window, *Form.Throw);
    ASSERT_EQ(RecordedErrors().size(), 1u);
    EXPECT_EQ(RecordedErrors()[0].Text, L"broken handler");
    EXPECT_EQ(RecordedErrors()[0].Owner, Window.Handle()) << "owned by the form window";
    ASSERT_TRUE(IsWindow(Window.Handle()));
    PressButton(Window, *Form.A);
    EXPECT_EQ(Form.Clicks, (std::map<std::string, int>{{"A", 1}}));
}

} // namespace
