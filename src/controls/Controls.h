#pragma once
// Our small control layer: a form holding labels, images, buttons and group boxes.
// The controls only hold properties; a host (the Win32 window, or a headless recorder in
// tests) turns property changes into pixels. Nothing here includes a Win32 header.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Scale.h"

// 0x00BBGGRR like a Win32 COLORREF; with the top bit set, the low byte is a system colour
// index (COLOR_BTNFACE and so on) that the host resolves when it paints.
using TColor = uint32_t;
constexpr TColor SystemColor(int index) {
    return 0x80000000u | static_cast<uint32_t>(index);
}
constexpr bool IsSystemColor(TColor color) {
    return (color & 0x80000000u) != 0;
}
constexpr int SystemColorIndex(TColor color) {
    return static_cast<int>(color & 0xFFu);
}
constexpr TColor clBlack = 0x000000, clRed = 0x0000FF, clBlue = 0xFF0000, clWhite = 0xFFFFFF;
constexpr TColor clWindowText = SystemColor(8), clHighlight = SystemColor(13),
                 clBtnFace = SystemColor(15), clGrayText = SystemColor(17);

constexpr int DEFAULT_CHARSET_ = 1, GB2312_CHARSET_ = 134; // values of the Win32 charsets

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11; // negative: character height in pixels, without internal leading
    bool Bold = false;
    TColor Color = clWindowText;
    int Charset = DEFAULT_CHARSET_;
};

enum class TAlignment { LeftJustify, Center, RightJustify };
enum class TTextLayout { Top, Center };
enum class TCursor { Default, HandPoint };
enum class TControlKind { Label, Image, Button, GroupBox };

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

// A key that presses a button wherever the focus is: a digit ('0' to '9', of the main block
// or, without Shift, of the number pad) or a capital letter, with Ctrl or Shift held or not;
// or, with Function, the function key of that digit ('1' to '9': F1 to F9).
struct TShortcut {
    char Key = 0; // 0: none
    bool Ctrl = false;
    bool Shift = false;
    bool Function = false;
    bool operator==(const TShortcut& other) const {
        return Key == other.Key && Ctrl == other.Ctrl && Shift == other.Shift &&
               Function == other.Function;
    }
};
// How the key is named to the player: "S", "Ctrl+3", "Shift+1", "F1"; "" for none.
std::string ShortcutText(const TShortcut& shortcut);
struct TSize {
    int Width = 0, Height = 0;
};

class TForm;
class TControl;
class TLabel;
class TImage;

// What a screen reader is told of one thing the player can see: a control, or a caption
// read together with the number beside it.
enum class TAccessRole { Text, Graphic, PushButton, Grouping };
struct TAccessItem {
    TAccessRole Role = TAccessRole::Text;
    std::string Name;
    std::string Value;    // "" when it has none
    std::string Shortcut; // the key that presses it, as ShortcutText names it
    TRect Bounds;         // client coordinates at the current scale
    // The controls it reads, the first naming it across changes; the one its default action
    // clicks (a button or a card), nullptr when it has none.
    std::vector<const TControl*> Parts;
    TControl* Action = nullptr;
    // The child id a screen reader names it by, that of its first part (TForm::AccessId): the
    // same for the life of the form whatever else is listed, so an id a reader kept from an
    // earlier list names this item or nothing, never another.
    long Id = 0;
};

// What a form needs from the platform that shows it.
class TControlHost {
public:
    virtual ~TControlHost() = default;
    // A property changed. For a painted control (label, image) the host redraws `oldBounds`
    // and the current bounds at the next ordinary repaint; a windowed control (button,
    // group box) takes its new bounds, caption, visibility and font at once.
    virtual void Changed(TControl& control, const TRect& oldBounds) = 0;
    // Draws a control now, before the running handler goes on.
    virtual void RepaintNow(TControl& control) = 0;
    // Size of a caption in a font, for auto-sized labels.
    virtual TSize MeasureText(const TFont& font, const std::string& text) = 0;
    // Holds the window's thread between two steps of an animation (the reels): the steps are
    // at least `milliseconds` apart, and the time a step took to draw counts toward it. Input
    // that came meanwhile is used up here, not handled after the animation; false when it held
    // a press that asks to end the animation at once (its caller then skips the rest).
    virtual bool Pause(int milliseconds) = 0;
    // An error escaped an event handler: tell the user, then the program goes on.
    virtual void ShowError(const std::string& message) = 0;
    // One short sentence that sums up what an action did (a spin, a pick), for a screen
    // reader to speak wherever the focus is. Nothing on a host without one.
    virtual void Announce(const std::string& /*text*/) {}
    // Runs the form's OnTimer every `milliseconds` from now on, as an event; 0 stops it.
    virtual void SetTimer(int milliseconds) = 0;
    // Runs `work` once, as an event of the form, when the window is idle: after what the
    // running handler changed is painted and the input that waits is handled. Work that
    // can wait for the screen, such as a write nobody waits for.
    virtual void Soon(std::function<void()> work) = 0;
    // An event has run (or failed). A host may hold back what a handler showed and hid until
    // here and bring it out at once, as the handler left it.
    virtual void EventEnded() {}
    // The event that ends is about to report to the user: work given to Soon that waits runs
    // now, as the end of that event, since the report's box holds the window's idle work for
    // as long as it stands. What a box tells of is then kept wherever it can be.
    virtual void SoonNow() {}
};

// Draws the controls the form paints itself; each such control picks its own entry.
class TControlPainter {
public:
    virtual void PaintLabel(const TLabel& label) = 0;
    virtual void PaintImage(const TImage& image) = 0;

protected:
    ~TControlPainter() = default;
};

// Public fields are layout: fixed once the form is built. What changes at run time is read
// through accessors and changed through setters, which tell the host.
class TControl {
public:
    TControl(TForm& owner, TControlKind kind, std::string name);
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string Name;
    const TControlKind Kind;
    TCursor Cursor = TCursor::Default;
    int TabOrder = -1;             // buttons and group boxes
    TShortcut Shortcut;            // buttons; an image picked by a key names it here
    std::function<void()> OnClick; // none on labels and group boxes

    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    int Width() const { return FBounds.Right - FBounds.Left; }
    int Height() const { return FBounds.Bottom - FBounds.Top; }
    const TRect& BoundsRect() const { return FBounds; }
    void SetBounds(int left, int top, int width, int height);
    // An auto-sized label takes the size of its caption as its host draws it; the stored size
    // was measured in the face the layout was made with. Other controls keep their bounds.
    void FitCaption();

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font);
    void SetFontColor(TColor color);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);

    // The one door every click comes through, whatever sent it: the mouse, a key, a
    // WM_COMMAND from this or another program, an accessibility client. OnClick runs as an
    // event of the form only when TForm::Admits lets the click in; otherwise nothing happens.
    // Whether it was let in.
    bool Click();
    // Whether a click would be let in now.
    bool Admitted() const;
    // Whether the form offers this control's command in its present phase, whatever runs.
    bool Offered() const;
    // Draws the control now, before the running handler goes on.
    void Repaint();

    // A button or group box: a window of its own, which the system draws above the form.
    bool IsWindowed() const {
        return Kind == TControlKind::Button || Kind == TControlKind::GroupBox;
    }
    // The Tab key stops here (an empty group box never takes the focus).
    bool IsTabStop() const { return Kind == TControlKind::Button; }
    // A control the form paints hands itself to the painter; a windowed one draws nothing.
    virtual void Paint(TControlPainter&) const {}
    TForm& Owner() const { return FOwner; }

protected:
    void Changed(const TRect& oldBounds);
    void Changed() { Changed(FBounds); }
    // Where the control stands once its caption has changed: an auto-sized label fits it.
    virtual TRect BoundsForCaption() const { return FBounds; }

private:
    TForm& FOwner;
    TRect FBounds;
    std::string FCaption;
    TFont FFont;
    bool FVisible = true;
};

class TLabel : public TControl {
public:
    TLabel(TForm& owner, std::string name)
        : TControl(owner, TControlKind::Label, std::move(name)) {}
    TAlignment Alignment = TAlignment::LeftJustify;
    TTextLayout Layout = TTextLayout::Top;
    // An auto-sized label takes the size of each new caption: a left-aligned one grows to the
    // right, a right-aligned one keeps its right edge.
    bool AutoSize = true;

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    void Paint(TControlPainter& painter) const override { painter.PaintLabel(*this); }

protected:
    TRect BoundsForCaption() const override;

private:
    TColor FColor = clBtnFace;
};

class TImage : public TControl {
public:
    TImage(TForm& owner, std::string name)
        : TControl(owner, TControlKind::Image, std::move(name)) {}
    // Name of the picture shown ("AB", "RUB10"), "" while empty; the host draws it.
    const std::string& Picture() const { return FPicture; }
    void LoadPicture(const std::string& name);
    void Paint(TControlPainter& painter) const override { painter.PaintImage(*this); }
    // A marked image is drawn with a frame around its picture (the card the player picked).
    bool Marked() const { return FMarked; }
    void SetMarked(bool marked);

private:
    std::string FPicture;
    bool FMarked = false;
};

class TButton : public TControl {
public:
    TButton(TForm& owner, std::string name)
        : TControl(owner, TControlKind::Button, std::move(name)) {}
};

class TGroupBox : public TControl {
public:
    TGroupBox(TForm& owner, std::string name)
        : TControl(owner, TControlKind::GroupBox, std::move(name)) {}
};

class TForm {
public:
    explicit TForm(TControlHost& host) : FHost(&host) {}
    virtual ~TForm() = default;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    std::string Caption;
    int ClientWidth = 0, ClientHeight = 0;
    TColor Color = clBtnFace;
    TFont Font;
    std::function<void()> OnCreate;
    std::function<void()> OnDestroy;
    std::function<void()> OnTimer; // see TControlHost::SetTimer
    // A key pressed in the window that no button uses for itself, as its character (the digit
    // keys of the main block and of the number pad both give '0' to '9'): the control the key
    // presses, which the host then clicks through its door, or nullptr for a key of no use.
    std::function<TControl*(char key)> OnKey;
    // The buttons that offer the player's next step, the safest first. When the focused
    // button hides itself the focus goes to the first of them that shows, at once or as soon
    // as one does; with none given, to the next visible button in TabOrder.
    std::vector<TButton*> NextStepButtons;
    // What a screen reader finds in the window, in reading order; reads the state, changes
    // nothing. When none is given, every visible control by its caption, in creation order.
    std::function<std::vector<TAccessItem>()> OnAccessItems;
    // The list with each item's Id.
    std::vector<TAccessItem> AccessItems() const;
    // The child id of the item a control stands first in: its place among the controls, from 1.
    long AccessId(const TControl& control) const;

    // Every control in creation order: later ones lie above earlier ones of their sort.
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return FControls; }
    TControl* FindControl(const std::string& name) const;

    TControlHost& Host() const { return *FHost; }
    // The window that shows the form takes over from the host it was built with.
    void SetHost(TControlHost& host) { FHost = &host; }

    // Runs an event handler. An error that escapes it is shown and the program goes on; so is
    // an error the handler put off, once the handler has finished. An event is one unit: one
    // that arrives while another runs (a message sent to the window during a spin's pause or
    // an error box) is dropped, so no handler ever runs inside another.
    void RunEvent(const std::function<void()>& handler);
    bool Running() const { return FRunning; }
    // Whether a click on `control` may act now: the control is visible, the form offers it
    // in its present phase, and no other event runs.
    bool Admits(const TControl& control) const {
        return control.Visible() && !FRunning && Offers(control);
    }
    // Whether the form offers this control's command in its present phase. Every control
    // is offered unless a form says otherwise.
    virtual bool Offers(const TControl&) const { return true; }
    // Keeps an error to be shown when the running handler ends, for a failure that must not
    // cut the handler short (the first one counts).
    void DeferError(std::exception_ptr error) {
        if (!FDeferredError) FDeferredError = error;
    }
    void DoCreate() { RunEvent(OnCreate); }
    void DoDestroy() { RunEvent(OnDestroy); }
    void DoTimer() { RunEvent(OnTimer); }

    // The layout is made for 96 pixels per inch. ScaleTo sets every control's bounds and font
    // and the client area from that layout times dpi / 96, rounded, and fits each auto-sized
    // label to its caption in its new font; at 96 the layout stands as it was made.
    void ScaleTo(int dpi);
    int PixelsPerInch() const { return FPixelsPerInch; }
    // A length of the layout in pixels at the current scale, or at `dpi` (common/Scale.h).
    int Scaled(int length) const { return ScaleLength(length, FPixelsPerInch); }
    static int ScaleLength(int length, int dpi) { return ::ScaleLength(length, dpi); }

protected:
    // Creates a control on top of those made before it. Its bounds are set last: the stored
    // size of an auto-sized label is that of its stored caption, whatever a measure says.
    template <typename T>
    T* Add(std::string name, int left, int top, int width, int height,
           const std::string& caption = "", const TFont& font = TFont()) {
        auto control = std::make_unique<T>(*this, std::move(name));
        T* raw = control.get();
        FControls.push_back(std::move(control));
        raw->SetFont(font);
        raw->SetCaption(caption);
        raw->SetBounds(left, top, width, height);
        return raw;
    }

private:
    void Report(std::exception_ptr error);
    // Every visible control by its caption, in creation order.
    std::vector<TAccessItem> ControlItems() const;

    // Bounds and font height of each control, and the client area, as laid out at 96 dpi;
    // taken on the first ScaleTo.
    struct TDesign {
        TRect Bounds;
        int FontHeight;
    };
    std::vector<TDesign> FDesign;
    int FDesignWidth = 0, FDesignHeight = 0;
    int FPixelsPerInch = 96;

    TControlHost* FHost;
    std::vector<std::unique_ptr<TControl>> FControls;
    std::exception_ptr FDeferredError;
    bool FRunning = false;
};
