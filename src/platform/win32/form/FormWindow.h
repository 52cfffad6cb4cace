#pragma once
// The window that shows a TForm. Labels and images are painted by the form window itself;
// buttons and group boxes are BUTTON child windows. The window is the form's host: property
// changes reach the screen through it, and its messages become the controls' events.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/Access.h"
#include "controls/Controls.h"
#include "platform/win32/access/Accessible.h"
#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/UserHandles.h"
#include "platform/win32/form/Pause.h"
#include "platform/win32/form/WindowEnd.h"

class TAccessible;

// Window class of form windows.
extern const wchar_t FormWindowClass[];

// The pixels per inch a form is laid out for stay within what monitors have (75 % to 500 %
// of 96), whatever a message claims: every density gets its own fonts, kept for the run.
constexpr int MinDpi = 72, MaxDpi = 480;
int ClampDpi(int dpi);

// How an error reaches the user: a message box, unless a test installs a recorder.
using TErrorBox = void (*)(HWND owner, const std::wstring& text, const std::wstring& title);
void SetErrorBox(TErrorBox box); // nullptr: the message box again
// Tells the user of an error through the error box, owned by `owner` (may be nullptr).
void ShowErrorBox(HWND owner, const std::string& text, const std::string& title);

class TFormWindow : public TControlHost, public TAccessHost {
public:
    // Creates the window, hidden, sized so its client area is ClientWidth x ClientHeight, with
    // a child window for every button and group box; then hosts the form until destroyed.
    // Throws std::runtime_error when a window cannot be created. The animation keeps the
    // time of `pace`: the system's, unless a test runs it faster.
    TFormWindow(TForm& form, HINSTANCE instance, TPaceClock& pace = SystemPaceClock());
    ~TFormWindow() override; // destroys the window (if still there), gives back the old host
    TFormWindow(const TFormWindow&) = delete;
    TFormWindow& operator=(const TFormWindow&) = delete;

    HWND Handle() const override { return FWindow.Get(); }
    // Destroys the window now, if it is still there.
    void Destroy() { FWindow.Close(); }
    // The child window of a button or group box; nullptr for a label or image.
    HWND HandleOf(const TControl& control) const override;

    // Places the window in the middle of the screen and shows it.
    void ShowCentred(int showCommand = SW_SHOWNORMAL);
    // When set, destroying the window ends the thread's message loop (the program's window).
    void QuitOnDestroy(bool quit) { FQuitOnDestroy = quit; }

    // The keyboard step of the message loop, before translation and dispatch: Tab and
    // Shift+Tab move the focus among the visible buttons in TabOrder, Enter presses the
    // focused button (Space the button handles itself). True when the message was used up.
    bool PreTranslate(const MSG& message);

    void Changed(TControl& control, const TRect& oldBounds) override;
    void RepaintNow(TControl& control) override;
    TSize MeasureText(const TFont& font, const std::string& text) override;
    bool Pause(int milliseconds) override;
    void ShowError(const std::string& message) override;
    // Raised as an alert once the running handler is done (EVENT_SYSTEM_ALERT, OBJID_ALERT).
    void Announce(const std::string& text) override;

    // Whether a screen reader has asked for an object: until then no OLE and none made.
    bool AccessibleMade() const { return FOle.has_value(); }
    // What the form lists for a screen reader, read now.
    std::vector<TAccessItem> AccessItems() const override { return FForm.AccessItems(); }
    // A screen reader's default action on the item of child id `id`: a click through the door.
    TActionResult DefaultAction(long id) override { return DoDefaultAction(FForm, id); }
    // An event runs (a spin, a box of its own): the window takes no press until it ends.
    bool Busy() const override { return FForm.Running(); }
    // Queues the click of a shown control as a mouse would give it; false when the window
    // takes no input now or the control is hidden. In FormAccess.cpp.
    bool PressLater(const TControl& control);
    void SetTimer(int milliseconds) override;
    // Posted, so it comes after the input that is waiting, in order; it paints what waits
    // to be painted first. While another event runs (an error box is up) a timer brings it
    // back until none does.
    void Soon(std::function<void()> work) override;
    // Shows and hides the buttons and group boxes as the event left them.
    void EventEnded() override;
    void SoonNow() override;

    // Appends an item to the window's system menu (after a separator, for the first) that
    // calls `chosen` when the user picks it; the client area is left alone. A `key`, shown
    // beside the text, chooses it too, wherever the focus is, as a button's key presses the
    // button. With `checked`, the item bears a check mark while `checked` answers true,
    // asked when the item is added and after every choice of an item. False when the menu
    // would not take it. In FormSystemMenu.cpp.
    bool AddSystemMenuItem(const std::string& text, std::function<void()> chosen,
                           TShortcut key = {}, std::function<bool()> checked = {});

protected:
    const TStepPacer& Pacer() const { return FPacer; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnPaint();
    LRESULT OnCommand(HWND child, UINT code);
    LRESULT OnMouseDown(LPARAM point);
    LRESULT OnMouseUp(LPARAM point);
    LRESULT OnSetCursor(HWND over, UINT hitTest, LPARAM lParam);
    LRESULT OnControlColor(WPARAM dc, LPARAM child);
    LRESULT OnActivate(WPARAM state);
    LRESULT OnDpiChanged(WPARAM dpi, LPARAM suggested);
    // Lays the form out anew for `dpi` and sizes the window to it, at the suggested place.
    void ApplyDpi(int dpi, const RECT* suggested);
    LRESULT OnDestroy();
    LRESULT OnNcDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysCommand(WPARAM command, LPARAM lParam);
    LRESULT OnSettingChange(UINT message, WPARAM wParam, LPARAM lParam);

    // Screen readers, in FormAccess.cpp. Posted once after the first change of a handler's
    // run: what changed is reported when the handler is done, with the child ids of the list
    // as it then stands.
    static constexpr UINT WM_ACCESS_CHANGED = WM_APP + 1;
    LRESULT OnGetObject(WPARAM flags, LPARAM id);
    LRESULT OnAccessChanged();
    // A button took the focus: a reader hears it as the item the window lists, with its key.
    void FocusReported(const TControl& button);
    void AccessChangeLater();
    void ReleaseAccessible();
    // A key that presses a shown button wherever the focus is; true when one took it.
    bool PressShortcut(const MSG& message);
    // The same for the system menu's items, in FormSystemMenu.cpp.
    bool ChooseSystemItemLater(const TShortcut& pressed);
    LRESULT OnTimer(WPARAM id);
    static constexpr UINT WM_SOON = WM_APP + 2;
    LRESULT OnSoon();

    bool TakeAnimationInput();
    void CreateChild(TControl& control, int id);
    void UpdateChild(TControl& control);
    // Shows or hides a child as its control is now, moving the focus off it first.
    void ApplyVisibility(TControl& control, HWND child);
    void Invalidate(const TRect& bounds);
    TControl* ControlOf(HWND child) const;
    TControl* PaintedControlAt(int x, int y) const;

    // Keyboard focus, in FormKeyboard.cpp.
    std::vector<TControl*> ButtonsInTabOrder(bool visibleOnly) const;
    void MoveFocus(bool forward);
    void FocusAfterHiding(const TControl& hidden);
    // The focus to the first shown next-step button other than `leaving`, or to the form
    // until one shows. False on a form that names no next-step buttons.
    bool FocusNextStep(const TControl* leaving);
    void FocusIfNextStep(const TControl& shown);
    void RememberFocus();
    void RestoreFocus();

    // First in, last out: the objects below live in it. Begun when a screen reader first asks
    // for an object, as a start without one needs none of it.
    std::optional<TOleApartment> FOle;
    TForm& FForm;
    std::function<void()> FSoon; // Soon's work, until its timer comes
    HINSTANCE FInstance;
    TControlHost& FPreviousHost;
    TEndWatch FEndWatch; // from before the window is made until after it is gone
    // Made by the constructor, forgotten at WM_NCDESTROY, destroyed at the latest with this.
    TWindowHandle FWindow;
    std::unordered_map<const TControl*, HWND> FChildren;
    // Where painted controls stood before their last changes, until they are repainted at once.
    std::unordered_map<const TControl*, RECT> FVacated;
    TControl* FPressed = nullptr;   // painted control the left button went down on
    HWND FLastFocus = nullptr;      // focused button while the window is inactive
    bool FAwaitingNextStep = false; // the form holds the focus until a next-step button shows
    bool FVisibilityBehind = false; // a running event showed or hid a child: EventEnded does it
    TGdiObject<HBRUSH> FFormBrush;  // the form's colour when it is not a system colour
    bool FQuitOnDestroy = false;
    // The window is shown. Until it is, and while it is hidden, a change paints nothing:
    // showing it paints it whole.
    bool FShown = false;
    bool FPainted = false; // a WM_PAINT has drawn the form once
    TStepPacer FPacer;     // the reel animation's beat
    struct TSystemItem {
        std::function<void()> Chosen;
        TShortcut Key;
        std::function<bool()> Checked;
    };
    void ShowSystemChecks();
    std::vector<TSystemItem> FSystemItems; // added system menu items, in order
    // Screen readers: the objects handed out (a client object for every request), what was
    // last reported of each item, and the announcement not yet raised.
    std::vector<THandedAccessible> FClients;
    THandedAccessible FAlert;
    struct TSpokenItem {
        long Id;
        std::string Name, Value;
    };
    std::vector<TSpokenItem> FSpoken;
    bool FAccessPending = false;
    std::string FAnnouncement;
    bool FAnnouncementNew = false;
    bool FAnnounced = false; // the alert object has something to say
};
