#pragma once
// What the game's own modal windows share: a dialog made from a template in memory, whose
// controls are placed from what they hold in dialog units of their font; report-style lists
// fitted to their cells; the font made again for another monitor's density; errors told, not
// thrown through the system; and the modal run, during which the game's window waits.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/form/WindowEnd.h"

// The dialog's font, as the system makes it for the template and as the window makes it again
// for another monitor's pixels per inch.
extern const wchar_t DialogFace[];
constexpr int DialogPoints = 8;

// A dialog template made in memory. It only makes the controls: where they go and how large
// they are is the window's layout, measured from what they hold.
class TDialogTemplate {
public:
    TDialogTemplate(DWORD style, const wchar_t* title);
    // An item of a predefined class (0x80 button, 0x81 edit, 0x82 static).
    void Item(WORD windowClass, DWORD style, int id, const wchar_t* text);
    // An item of a class registered by name, such as the common controls'.
    void Item(const wchar_t* windowClass, DWORD style, int id, const wchar_t* text);
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(FWords.data()); }

private:
    void Begin(DWORD style, int id);
    void End(const wchar_t* text);
    void Long(DWORD value);
    void Text(const wchar_t* text);
    std::vector<WORD> FWords; // starts DWORD-aligned, as new gives it, so an even index is too
    size_t FCountAt = 0;
};

constexpr WORD ButtonClass = 0x80, EditClass = 0x81, StaticClass = 0x82;
// A modal window of the game's, with a caption and a close button.
constexpr DWORD DialogStyle = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The list view is the common controls' (version 6, by the manifest). Their library is not
// one Windows always takes from its own folder, so it is loaded from there, not linked.
// Throws std::runtime_error naming `what` ("The game history") when it is missing.
void RegisterListView(const char* what);

// What a modal window keeps from before it is made until after it is gone; each window's own
// state derives from it. The window holds it from WM_INITDIALOG to its end; a handler that
// finds none does nothing.
struct TDialogState {
    bool Done = false;      // closed by the user: the loop ends
    bool Gone = false;      // destroyed already, with its owner say: its handle is no longer ours
    TGdiObject<HFONT> Font; // the controls' font once the window moved to another density
    int Dpi = 96;           // the density the window is laid out for
    TEndWatch EndWatch;
};

// Taken once, at WM_INITDIALOG, with the density of the window's monitor: a WM_INITDIALOG sent
// later by anyone else hands the window nothing (false then).
bool TakeState(HWND window, TDialogState* state);
TDialogState* StateOf(HWND window);
template <typename TState> TState* StateOf(HWND window) {
    return static_cast<TState*>(StateOf(window));
}
// The state RunModalDialog hands WM_INITDIALOG.
template <typename TState> TState* StateFrom(LPARAM initParam) {
    return static_cast<TState*>(reinterpret_cast<TDialogState*>(initParam));
}

// Makes the window of `layout`, owned by `owner`, whose procedure takes `state` as the
// WM_INITDIALOG's parameter; shows it and handles the thread's messages until it is closed
// or gone: `keys` first (the window's own, such as Ctrl+C), then the dialog manager's. The
// owner takes no input meanwhile. Throws std::runtime_error with `failure` when the window
// cannot be made.
void RunModalDialog(HWND owner, const TDialogTemplate& layout, DLGPROC procedure,
                    TDialogState& state, const std::function<bool(HWND, const MSG&)>& keys,
                    const char* failure);

// Gone with its owner, say: the loop ends too, and the window lets go of its state, which the
// modal run's end takes away. Anyone else's WM_DESTROY or WM_NCDESTROY is handled as nothing
// (TRUE), so that the dialog's own default does not take the window's font either.
INT_PTR OnDialogDestroy(HWND window);
inline INT_PTR OnDialogNcDestroy(HWND window) {
    return !TEndWatch::Ending(window);
}

// Runs one message's handler so that nothing leaves through the system: an error is told, as
// the form window tells its own, under the window's `title`.
void TellDialogError(HWND window, const char* title); // inside a catch only
template <typename THandle> INT_PTR HandleSafely(HWND window, const char* title, THandle handle) {
    try {
        return handle();
    } catch (...) {
        TellDialogError(window, title);
    }
    return FALSE;
}

// Moved to a monitor of another density (or told so by anyone: held to what a monitor can
// be): every control takes the dialog's font at that density, which the state keeps with the
// density. False
// when there is no state or the font cannot be made; the window is then left as it is.
bool TakeFontAt(HWND window, WPARAM dpi);

// Ctrl+C (Alt not held) pressed with the focus in `window`.
bool IsCopyKey(HWND window, const MSG& message);

// Puts UTF-8 `text` on the clipboard as CF_UNICODETEXT, `owner` holding it; false when the
// clipboard would not take it (another program holds it open).
bool CopyText(HWND owner, const std::string& text);

// ---- Measures ----------------------------------------------------------------------------

HFONT FontOf(HWND control);

// Dialog units of a font: a quarter of its average character's width, an eighth of its
// height, as the system measures them for a template.
struct TUnits {
    int Width = 4, Height = 8;
    int X(int units) const { return MulDiv(units, Width, 4); }
    int Y(int units) const { return MulDiv(units, Height, 8); }
};
TUnits UnitsOf(HWND control);

SIZE ClientSize(HWND window);
// What a window's border and scroll bars take around its client area.
SIZE FrameOf(HWND window);
// What a control's border alone takes, whatever its size and scroll bars.
SIZE BorderOf(HWND control);
RECT WorkArea(HWND window);
// The height a static needs for its text at `width`, wrapped as it wraps it.
int TextHeight(HWND label, int width);
void Place(HWND window, int id, int x, int y, int width, int height);

// Gives the window a client area of `client`: over its owner (or the work area, without one)
// when `centre`, otherwise where its corner stands; within the work area of its monitor.
void PlaceDialog(HWND window, SIZE client, bool centre);

// ---- Report-style lists ------------------------------------------------------------------

// `format`: LVCFMT_LEFT or LVCFMT_RIGHT (not for the first column, which is always left).
void AddListColumn(HWND list, int column, const std::string& name, int format);
// Sets a cell; column 0 adds the row.
void SetListCell(HWND list, int row, int column, const std::string& text);
int RowCount(HWND list);
int SelectedRow(HWND list);
void SelectRow(HWND list, int row);
// Each column as wide as its widest cell or its header, whichever is wider: every figure
// shows. The sum, which the list's client area must hold.
int FitColumns(HWND list, const TUnits& units);
// The last column takes what the list has over, so the rows' selection spans the list.
void FillLastColumn(HWND list, int columns);
// The height of the header and of one row, in the list's present font.
SIZE HeaderAndRowHeight(HWND list);
