#pragma once
// What the dialogs of ours are made of: a template made in memory, the dialog's font and units,
// the sizes of a window's frame and of the screen's work area, report-style lists fitted to
// their cells, the answers they share, their modal run, and the clipboard.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/form/WindowEnd.h"

// The dialog's font, as the system makes it for the template and as the window makes it again
// for another monitor's pixels per inch.
extern const wchar_t DialogFace[]; // "MS Shell Dlg"
constexpr int DialogPoints = 8;

// A dialog template made in memory. It only makes the controls: where they go and how large
// they are is Layout's, measured from what they hold.
class TDialogTemplate {
public:
    TDialogTemplate(DWORD style, const wchar_t* title) {
        Long(style);
        Long(0); // extended style
        FCountAt = FWords.size();
        FWords.push_back(0);                             // items, counted as they come
        for (int n = 0; n < 4; ++n) FWords.push_back(0); // placed by Layout
        FWords.push_back(0);                             // no menu
        FWords.push_back(0);                             // the standard dialog class
        Text(title);
        FWords.push_back(DialogPoints); // with DS_SETFONT
        Text(DialogFace);
    }
    // An item of a predefined class (0x80 button, 0x81 edit, 0x82 static).
    void Item(WORD windowClass, DWORD style, int id, const wchar_t* text) {
        Begin(style, id);
        FWords.push_back(0xFFFF);
        FWords.push_back(windowClass);
        End(text);
    }
    // An item of a class registered by name, such as the common controls'.
    void Item(const wchar_t* windowClass, DWORD style, int id, const wchar_t* text) {
        Begin(style, id);
        Text(windowClass);
        End(text);
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(FWords.data()); }

private:
    void Begin(DWORD style, int id) {
        if (FWords.size() % 2) FWords.push_back(0); // items start on a DWORD
        Long(style | WS_CHILD | WS_VISIBLE);
        Long(0);
        for (int n = 0; n < 4; ++n) FWords.push_back(0);
        FWords.push_back(static_cast<WORD>(id));
    }
    void End(const wchar_t* text) {
        Text(text);
        FWords.push_back(0); // no creation data
        ++FWords[FCountAt];
    }
    void Long(DWORD value) {
        FWords.push_back(LOWORD(value));
        FWords.push_back(HIWORD(value));
    }
    void Text(const wchar_t* text) {
        for (; *text; ++text) FWords.push_back(*text);
        FWords.push_back(0);
    }
    std::vector<WORD> FWords; // starts DWORD-aligned, as new gives it, so an even index is too
    size_t FCountAt = 0;
};

constexpr WORD ButtonClass = 0x80, EditClass = 0x81, StaticClass = 0x82;

HFONT FontOf(HWND control);

// Dialog units of a font: a quarter of its average character's width, an eighth of its
// height, as the system measures them for a template.
struct TUnits {
    int Width = 4, Height = 8;
    int X(int units) const { return MulDiv(units, Width, 4); }
    int Y(int units) const { return MulDiv(units, Height, 8); }
};
TUnits UnitsOf(HWND control);

SIZE WindowSize(HWND window);
SIZE ClientSize(HWND window);
// What a window's border and scroll bars take around its client area.
SIZE FrameOf(HWND window);
// What a control's border alone takes, whatever its size and scroll bars.
SIZE BorderOf(HWND control);
// The work area of the monitor the window is on.
RECT WorkArea(HWND window);
// Moves and sizes the window's control `id` in its client area.
void Place(HWND window, int id, int x, int y, int width, int height);
// Gives the window a client area of `client`, centred over its owner (or the work area) when
// `centre`, else where it stands, and kept on the work area.
void FitWindow(HWND window, SIZE client, bool centre);

// The client height a multi-line edit control needs to show `lines` of its text at once.
int EditHeight(HWND edit, int lines);
// The height a static needs for its text at `width`, wrapped as it wraps it.
int TextHeight(HWND label, int width);
// Pixels per inch of the monitor the window is on, as the dialog's font was made for.
int DialogDpi(HWND window);

// What a dialog of ours is laid out by: the dialog units of its controls' present font, the
// standard margins (7 units), gaps between a label and its control (3) and between groups (7),
// the heights of a label (9) and a button (14) and a button's width (50); the work area it
// is placed in (its owner's, when it is centred over the owner), its own frame, and how wide
// its controls and how tall its client area may be there. In the font of `control`.
struct TDialogMeasures {
    TUnits Units;
    int Margin, Top, Gap, Space, Label, Button, ButtonWidth;
    RECT Work;
    SIZE Frame;
    int Widest, Tallest;
};
TDialogMeasures MeasuresOf(HWND window, HWND control, bool centre);

// What a modal dialog of ours keeps from before its window is made until after it is gone;
// the window holds it from WM_INITDIALOG to its end.
struct TDialogState {
    bool Done = false;      // closed by the user: the loop ends
    bool Gone = false;      // destroyed already, with its owner say: its handle is no longer ours
    TGdiObject<HFONT> Font; // the controls' font once the window moved to another density
    int Dpi = 96;           // the density it is laid out for: DialogDpi at its start, then its moves
    TEndWatch EndWatch;
};

// What every such dialog answers alike, for `state` (nullptr while the window holds none):
// "Close" (IDCANCEL, as Esc and the title bar's button are) ends the loop; a change of pixels
// per inch (told by anyone: held to what a monitor can be) gives every control the dialog's
// font at that density and has `relayout` lay the window out again where it stands; its own
// end (with its owner, say) ends the loop too and lets go of `state`, while anyone else's
// WM_DESTROY or WM_NCDESTROY is handled as nothing. The answer, or none for other messages.
std::optional<INT_PTR> AnswerAlike(HWND window, TDialogState* state, UINT message, WPARAM wParam,
                                   void (*relayout)(HWND window));

// A dialog procedure's work, with nothing leaving through the system: an error is told in a
// box titled `title`, as the form window tells its own.
INT_PTR Guarded(HWND window, const char* title, INT_PTR (*handle)(HWND, UINT, WPARAM, LPARAM),
                UINT message, WPARAM wParam, LPARAM lParam);

// Makes the dialog of `layout` with `state`'s dialog as its parameter, owned by `owner`, which
// takes no input meanwhile, and handles the thread's messages until `state` is done; `own` sees
// each message before the dialog manager does. Throws std::runtime_error with `failure` when
// the window cannot be made.
void RunModalDialog(HWND owner, const TDialogTemplate& layout, DLGPROC procedure, LPARAM parameter,
                    const TDialogState& state, const std::function<bool(HWND, const MSG&)>& own,
                    const char* failure);

// Ctrl+C (Alt not held) pressed with the focus anywhere in `window`.
bool IsCopyKey(HWND window, const MSG& message);

// Puts UTF-8 `text` on the clipboard as CF_UNICODETEXT, `owner` holding it; false when the
// clipboard would not take it (another program holds it open).
bool CopyText(HWND owner, const std::string& text);

// ---- Report-style lists ------------------------------------------------------------------

// The list view is the common controls' (version 6, by the manifest). Their library is not
// one Windows always takes from its own folder, so it is loaded from there, not linked.
// Throws std::runtime_error naming `what` ("The game history") when it is missing.
void RegisterListView(const char* what);
// `format`: LVCFMT_LEFT or LVCFMT_RIGHT (not for the first column, which is always left).
void AddListColumn(HWND list, int column, const std::string& name, int format);
// Sets a cell's text; column 0 adds the row.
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
