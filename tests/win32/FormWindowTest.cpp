// The form window on the screen: its frame, and the pixels of its labels, images, buttons
// and group boxes, painted into a memory DC and captured from the window.
#include "FormWindowTestForm.h"
#include "Input.h"

#include "platform/win32/paint/Bitmaps.h"
#include "platform/win32/paint/Fonts.h"

namespace {

// Colours are named here and looked up during the test, because the form's and the button's depend
// on the system's colours and theme.
enum class Looks { White, Red, Form, ButtonFace };

// A button's face, wherever the theme puts it: sampled inside button B, away from its text
// and its edges.
uint32_t ButtonFaceRgb(const TPixels& shot) {
    return shot.At(404, 60);
}

// `shot` matters for the button face alone: it is sampled from the same picture as the probed
// pixel, so both come from the same theme.
uint32_t Expected(Looks looks, const TPixels& shot) {
    switch (looks) {
    case Looks::White:
        return White;
    case Looks::Red:
        return Red;
    case Looks::Form:
        return FormRgb();
    case Looks::ButtonFace:
        return ButtonFaceRgb(shot);
    }
    return 0;
}

// One point of the client area and what it should look like in each of two pictures. They differ
// where a button covers a label: at (28, 114) the painted picture has the red label, while the
// screen has the button's face, since the button is a child window that draws itself.
struct Probe {
    const char* What;
    int X, Y;
    Looks Painted; // by PaintControls alone
    Looks Shown;   // on the screen, child windows included
};
void PrintTo(const Probe& probe, std::ostream* out) {
    *out << probe.What;
}

const Probe Probes[] = {
    {"white label", 50, 20, Looks::White, Looks::White},
    {"red label", 170, 20, Looks::Red, Looks::Red},
    {"a later label above an earlier one", 150, 60, Looks::Red, Looks::Red},
    {"a button above a label", 28, 114, Looks::Red, Looks::ButtonFace},
    {"an image with an unknown picture", 265, 225, Looks::Form, Looks::Form},
    {"a button hidden from the start", 445, 82, Looks::Form, Looks::Form},
    {"inside a group box, not black", 540, 215, Looks::Form, Looks::Form},
    {"a label inside a group box", 430, 200, Looks::Red, Looks::Red},
    {"the bare form", 300, 400, Looks::Form, Looks::Form},
};

class PixelProbe : public FormWindowFixture, public testing::WithParamInterface<Probe> {};

TEST_P(PixelProbe, ShowsTheTopmostControl) {
    const Probe& probe = GetParam();
    const TPixels painted = RenderForm(Form), shown = Screen(Window.Handle());
    // A red button face would make the "button above a label" probe pass even with the label on
    // top, so that case is ruled out first.
    EXPECT_NE(ButtonFaceRgb(shown), Red);
    EXPECT_EQ(painted.At(probe.X, probe.Y), Expected(probe.Painted, painted))
        << "painted: " << probe.What << " at " << probe.X << "," << probe.Y;
    EXPECT_EQ(shown.At(probe.X, probe.Y), Expected(probe.Shown, shown))
        << "shown: " << probe.What << " at " << probe.X << "," << probe.Y;
}

INSTANTIATE_TEST_SUITE_P(FormWindow, PixelProbe, testing::ValuesIn(Probes));

using FormWindow = FormWindowFixture;

TEST_F(FormWindow, HasAFixedFrameAroundTheClientSizeWithItsCaptionAndIcon) {
    const HWND window = Window.Handle();
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 601);
    EXPECT_EQ(client.bottom, 427);
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"Host test: 10 \x0440\x0443\x0431.");
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << std::hex << style;
    EXPECT_FALSE(style & WS_THICKFRAME) << std::hex << style;
    EXPECT_TRUE(style & WS_MINIMIZEBOX) << std::hex << style;
    EXPECT_TRUE(style & WS_SYSMENU) << std::hex << style;
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0);
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICONSM), 0);
    RECT frame{};
    GetWindowRect(window, &frame);
    // Equal margins make left + right equal the screen width. An odd remainder costs one pixel: a
    // frame 607 wide on a 1920 screen starts at 656 and ends at 1263, which add up to 1919.
    EXPECT_NEAR(frame.left + frame.right, GetSystemMetrics(SM_CXSCREEN), 1) << "centred across";
    EXPECT_NEAR(frame.top + frame.bottom, GetSystemMetrics(SM_CYSCREEN), 1) << "centred down";
}

TEST_F(FormWindow, ChildWindowsStackInCreationOrderTheLatestOnTop) {
    std::vector<HWND> expected; // top first: the reverse of creation
    // Controls without a window of their own are painted by the form and have no place in the
    // system's stacking order, so they are left out.
    for (const auto& control : Form.Controls())
        if (control->IsWindowed()) expected.insert(expected.begin(), Handle(control.get()));
    std::vector<HWND> actual;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the list comes out top
    // first like `expected`.
    for (HWND child = GetWindow(Window.Handle(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        actual.push_back(child);
    EXPECT_EQ(actual, expected);
}

TEST_F(FormWindow, ImageShowsItsBitmapAtItsOwnSizeFromTheCorner) {
    const HBITMAP bitmap = PictureBitmap("RUB10", Form.PixelsPerInch());
    ASSERT_NE(bitmap, nullptr);
    const SIZE size = BitmapSize(bitmap);
    // The image has to be larger than its bitmap both ways; otherwise the strips compared below
    // would be empty and a stretched picture would go unnoticed.
    ASSERT_LT(size.cx, Form.Card->Width());
    ASSERT_LT(size.cy, Form.Card->Height());
    const TPixels picture = BitmapPixels(bitmap);
    const int left = Form.Card->Left(), top = Form.Card->Top();
    for (const TPixels& shot : {RenderForm(Form), Screen(Window.Handle())}) {
        // Counted over the whole bitmap, so a failure reports one number instead of one message
        // per pixel.
        int differ = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                differ += shot.At(left + x, top + y) != picture.At(x, y);
        EXPECT_EQ(differ, 0) << "pixels unlike the bitmap's";
        const int right = left + Form.Card->Width(), bottom = top + Form.Card->Height();
        EXPECT_EQ(shot.CountOther(left + size.cx, top, right, bottom, FormRgb()), 0)
            << "right of the bitmap, inside the image: not stretched";
        EXPECT_EQ(shot.CountOther(left, top + size.cy, right, bottom, FormRgb()), 0)
            << "below the bitmap, inside the image: not stretched";
    }
}

TEST_F(FormWindow, LabelDrawsItsCaptionInkOnItsOpaqueColour) {
    const TLabel& ink = *Form.Ink; // 150 x 24; Top covers it from x = 140
    for (const TPixels& shot : {RenderForm(Form), Screen(Window.Handle())}) {
        // Ink is looked for in the top 14 rows; the next check starts at row 18 of 24, below the
        // text, where a single other pixel fails. Both stop at x = 140, where Top would add its
        // own colour.
        EXPECT_GT(shot.CountOther(ink.Left(), ink.Top(), 140, ink.Top() + 14, White), 20) << "ink";
        EXPECT_EQ(shot.CountOther(ink.Left(), ink.Top() + 18, 140, ink.Top() + ink.Height(), White),
                  0)
            << "below the single line of text, the label's own colour";
    }
}

class HiddenControl : public FormWindowFixture, public testing::WithParamInterface<const char*> {};

TEST_P(HiddenControl, LeavesTheFormColourBehind) {
    TControl* control = Form.FindControl(GetParam());
    ASSERT_NE(control, nullptr);
    const TRect box = control->BoundsRect();
    const uint32_t form = FormRgb();
    // Shows that the control stands out from the form to begin with; without this, the check after
    // hiding would pass for a control that never drew anything.
    EXPECT_GT(Screen(Window.Handle()).CountOther(box.Left, box.Top, box.Right, box.Bottom, form), 0)
        << GetParam() << " shows while visible";
    control->SetVisible(false);
    EXPECT_EQ(Screen(Window.Handle()).CountOther(box.Left, box.Top, box.Right, box.Bottom, form), 0)
        << GetParam() << " once hidden";
}

INSTANTIATE_TEST_SUITE_P(FormWindow, HiddenControl, testing::Values("Hidden", "Card", "B"));

struct AutoSizeCase {
    const char* Name;
    // A pointer to member, because the cases are built before a form exists; each test applies it
    // to its own Form.
    TLabel* TTestForm::*Label;
    bool KeepsRight; // else keeps its left edge
};
void PrintTo(const AutoSizeCase& c, std::ostream* out) {
    *out << c.Name;
}

class AutoSize : public FormWindowFixture, public testing::WithParamInterface<AutoSizeCase> {
protected:
    TLabel& Label() { return *(Form.*GetParam().Label); }
    // What a label that shrank from `wide` to `now` gave up, the full height of `wide`.
    TRect GivenUp(const TRect& wide, const TRect& now) const {
        // The edge that stays put decides which side is freed. If a label spanning 100 to 200
        // shrinks to 20 pixels, one that keeps its right edge now spans 180 to 200 and frees 100
        // to 180; one that keeps its left edge frees 120 to 200.
        if (GetParam().KeepsRight) return {wide.Left, wide.Top, now.Left, wide.Bottom};
        return {now.Right, wide.Top, wide.Right, wide.Bottom};
    }
};

TEST_P(AutoSize, LabelTakesItsCaptionSizeAndTheAreaGivenUpShowsTheForm) {
    TLabel& label = Label();
    label.SetCaption("1");
    // The narrow box is the reference twice over: its fixed edge must hold while the label grows,
    // and its width must come back when the caption is "1" again.
    const TRect small = label.BoundsRect();
    label.SetCaption("10 000 000"); // no descenders: the bottom rows stay the label's colour
    const TRect wide = label.BoundsRect();
    const TSize measured = MeasureCaption(label.Font(), "10 000 000");
    EXPECT_EQ(wide.Right - wide.Left, measured.Width);
    EXPECT_EQ(wide.Bottom - wide.Top, measured.Height);
    // Ten characters against one: growth this large leaves a wide strip to examine once the label
    // shrinks.
    EXPECT_GT(wide.Right - wide.Left, 3 * (small.Right - small.Left));
    if (GetParam().KeepsRight)
        EXPECT_EQ(wide.Right, small.Right);
    else
        EXPECT_EQ(wide.Left, small.Left);
    EXPECT_EQ(Screen(Window.Handle())
                  .CountOther(wide.Left, wide.Bottom - 2, wide.Right, wide.Bottom, White),
              0)
        << "the grown label is painted over its whole width";

    label.SetCaption("1");
    const TRect now = label.BoundsRect();
    // Shrinking has to undo the growth completely; a label that only ever widened would fail here.
    EXPECT_EQ(now.Right - now.Left, small.Right - small.Left);
    const TPixels shot = Screen(Window.Handle());
    const TRect freed = GivenUp(wide, now);
    EXPECT_EQ(shot.CountOther(freed.Left, freed.Top, freed.Right, freed.Bottom, FormRgb()), 0)
        << "the area given up";
    EXPECT_EQ(shot.CountOther(now.Left, now.Bottom - 2, now.Right, now.Bottom, White), 0);
}

// Caught a repaint at once that drew only the label's new box: a win label that shrinks at
// the start of a spin left the end of its old text on the screen through the whole animation.
TEST_P(AutoSize, ShrinkingLabelRepaintedAtOnceLeavesNoTrail) {
    TLabel& label = Label();
    label.SetCaption("10 000 000");
    const TRect wide = label.BoundsRect();
    Screen(Window.Handle()); // drawn wide, nothing left to paint
    label.SetCaption("1");
    label.Repaint();
    const TRect freed = GivenUp(wide, label.BoundsRect());
    // An empty strip would contain no wrong pixels and pass without testing anything.
    ASSERT_LT(freed.Left, freed.Right);
    // ScreenNow takes the window as it stands. Screen would let pending painting finish first and
    // so hide a trail that Repaint had left.
    EXPECT_EQ(ScreenNow(Window.Handle())
                  .CountOther(freed.Left, freed.Top, freed.Right, freed.Bottom, FormRgb()),
              0)
        << "the area given up, before any ordinary repaint";
}

INSTANTIATE_TEST_SUITE_P(FormWindow, AutoSize,
                         testing::Values(AutoSizeCase{"Grown", &TTestForm::Grown, false},
                                         AutoSizeCase{"Shrunk", &TTestForm::Shrunk, true}));

// A hidden window paints nothing at a change: showing it again draws what changed meanwhile.
TEST_F(FormWindow, AChangeWhileHiddenShowsOnceTheWindowShowsAgain) {
    Screen(Window.Handle());
    ShowWindow(Window.Handle(), SW_HIDE);
    // Lets the messages caused by hiding run before the colours change, so the changes meet a
    // window that is already hidden.
    Pump();
    Form.White->SetColor(clRed);
    // White asks for a repaint at once while Ink is merely changed. Neither can be drawn while the
    // window is hidden, and both must appear after it is shown.
    Form.White->Repaint();
    Form.Ink->SetColor(clBlue);
    ShowWindow(Window.Handle(), SW_SHOW);
    const TPixels shot = Screen(Window.Handle());
    EXPECT_EQ(shot.At(50, 20), Red) << "White, red now";
    // Pixels read as 0xRRGGBB, so clBlue is 0x0000FF here.
    EXPECT_EQ(shot.At(10, 60), 0x0000FFu) << "Ink, blue now";
    // Hiding must not switch immediate repainting off for good: after the window is back, Repaint
    // has to reach the screen without a further round of painting.
    Form.White->SetColor(clBlue);
    Form.White->Repaint();
    EXPECT_EQ(ScreenNow(Window.Handle()).At(50, 20), 0x0000FFu) << "shown again, at once";
}

TEST_F(FormWindow, RepaintDrawsTheLabelAtOnceUnderWhatLiesAboveIt) {
    Screen(Window.Handle()); // nothing left to paint
    Form.White->SetColor(clRed);
    Form.Ink->SetColor(clBlue);
    Form.Under->SetColor(clBlue);
    // Proves that SetColor alone draws nothing yet, so the new colours found below come from the
    // Repaint calls.
    EXPECT_EQ(ScreenNow(Window.Handle()).At(50, 20), White) << "only invalidated so far";
    Form.White->Repaint();
    Form.Ink->Repaint();
    // Each of these labels is repainted after what lies above it was already on the screen.
    // Drawing just the label's own box would cover Top at (150, 60) and the button at (28, 114),
    // so those two points are probed along with the labels.
    Form.Under->Repaint();
    const TPixels shot = ScreenNow(Window.Handle());
    EXPECT_EQ(shot.At(50, 20), Red);
    EXPECT_EQ(shot.At(10, 60), 0x0000FFu) << "Ink, blue now";
    EXPECT_EQ(shot.At(150, 60), Red) << "Top, made after Ink, stays above it";
    EXPECT_EQ(shot.At(28, 114), ButtonFaceRgb(shot)) << "the button stays above Under";
    EXPECT_EQ(shot.At(15, 135), 0x0000FFu) << "Under, blue now, beside the button";
}

// A window is made once: a WM_NCCREATE sent later from another thread or process, with
// whatever it names as the window's object, hands the window nothing.
TEST_F(FormWindow, AWindowCreationSentLaterHandsItNothing) {
    // Zeroed, so the object pointer it carries (lpCreateParams) is null. A window that took it
    // over would lose its link to the form, and the button press below would no longer be counted.
    CREATESTRUCTW made{}; // no object
    SendFromAnotherThread(Window.Handle(), WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&made));
    PressButton(Window, *Form.A);
    EXPECT_EQ(Form.Clicks["A"], 1) << "the window still shows its own form";
}

} // namespace
