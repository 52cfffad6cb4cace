/*
 * Gives modal dialogs their shared machinery: measuring fonts, frames and monitors in pixels,
 * running the window, answering common messages, and filling and fitting list views.
 * RunModalDialog creates the window and loops until the dialog procedure, through AnswerAlike,
 * sets Done in the TDialogState both sides share. A layout starts from MeasuresOf, sizes a list
 * with FitColumns and HeaderAndRowHeight, puts controls down with Place and ends with FitWindow. A
 * density change makes the new font first and then runs the caller's layout again, because the
 * text measures read whatever font a control holds at that moment.
 */
#include "platform/win32/dialogs/DialogParts.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/KernelHandles.h"
#include "platform/win32/base/SystemLibrary.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/base/UserHandles.h"
#include "platform/win32/dialogs/ModalLoop.h"
#include "platform/win32/form/FormWindow.h"

const wchar_t DialogFace[] = L"MS Shell Dlg";

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

// The control's own font is selected first, since a window's DC does not start out with it. When
// measuring fails the defaults of 4 by 8 remain, and X and Y then return their argument unchanged.
TUnits UnitsOf(HWND control) {
    const TWindowDC dc(control);
    const TSelection font(dc.Get(), FontOf(control));
    TEXTMETRICW metrics{};
    SIZE letters{};
    const wchar_t alphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    TUnits units;
    if (GetTextMetricsW(dc.Get(), &metrics) &&
        GetTextExtentPoint32W(dc.Get(), alphabet, 52, &letters)) {
        // The width of 52 letters over 26 is twice the average, and adding 1 before halving rounds
        // it: 338 pixels give 13, then 7, for an average of 6.5.
        units.Width = (letters.cx / 26 + 1) / 2;
        units.Height = metrics.tmHeight;
    }
    return units;
}

SIZE WindowSize(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

SIZE FrameOf(HWND window) {
    const SIZE outer = WindowSize(window), inner = ClientSize(window);
    return {outer.cx - inner.cx, outer.cy - inner.cy};
}

SIZE BorderOf(HWND control) {
    RECT area{0, 0, 0, 0};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_EXSTYLE));
    AdjustWindowRectEx(&area, style & ~(WS_HSCROLL | WS_VSCROLL), FALSE, extended);
    // The rectangle started empty, so whatever it has grown by is the border.
    return {area.right - area.left, area.bottom - area.top};
}

RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size is filled in beforehand.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

void Place(HWND window, int id, int x, int y, int width, int height) {
    // The z-order is also the dialog's tab order, so it must stay as the template made it.
    SetWindowPos(GetDlgItem(window, id), nullptr, x, y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void FitWindow(HWND window, SIZE client, bool centre) {
    const HWND owner = GetWindow(window, GW_OWNER);
    const RECT work = WorkArea(centre && owner ? owner : window);
    // The frame may differ at another density: measured again once the window has its size.
    RECT place{};
    // Read once, before the passes, so an uncentred window starts from its original corner in
    // both.
    GetWindowRect(window, &place);
    for (int pass = 0; pass < 2; ++pass) {
        const SIZE now = FrameOf(window);
        const int width = client.cx + now.cx, height = client.cy + now.cy;
        int x = place.left, y = place.top;
        if (centre) {
            RECT over = work;
            if (owner) GetWindowRect(owner, &over);
            x = (over.left + over.right - width) / 2;
            y = (over.top + over.bottom - height) / 2;
        }
        // The far edge is applied first and the near edge last, so a window larger than the work
        // area keeps its top left corner in view. On a work area from 0 to 1920, x 1500 with width
        // 800 becomes 1120; with width 2000 the limit is -80 and x becomes 0.
        x = std::max(std::min(x, static_cast<int>(work.right) - width),
                     static_cast<int>(work.left));
        y = std::max(std::min(y, static_cast<int>(work.bottom) - height),
                     static_cast<int>(work.top));
        SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int EditHeight(HWND edit, int lines) {
    const TWindowDC dc(edit);
    const TSelection font(dc.Get(), FontOf(edit));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    RECT text{}; // the control's formatting rectangle: what it keeps free above and below
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    // A client height of 100 with text from 2 to 98 leaves 4, so six lines of 13 need 82. The
    // clamp below covers a formatting rectangle taller than the control.
    const int margins = ClientSize(edit).cy - (text.bottom - text.top);
    return lines * metrics.tmHeight + std::max(margins, 0);
}

int TextHeight(HWND label, int width) {
    const int length = GetWindowTextLengthW(label);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(label, text.data(), length + 1);
    const TWindowDC dc(label);
    const TSelection font(dc.Get(), FontOf(label));
    RECT area{0, 0, width, 0};
    // DT_CALCRECT draws nothing and only adjusts the rectangle. DT_NOPREFIX counts an ampersand as
    // a character, which matches a static made with SS_NOPREFIX.
    DrawTextW(dc.Get(), text.c_str(), length, &area, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return area.bottom;
}

// Windows 10 1607 and later tell each window's monitor; before that the desktop's is all.
int DialogDpi(HWND window) {
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up by name at run time, once, so the program still starts where user32 lacks the
    // function.
    static const auto get = reinterpret_cast<TGetDpiForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    // GetDpiForWindow answers 0 for an invalid window, which falls through to the screen's
    // density.
    if (const int dpi = get ? static_cast<int>(get(window)) : 0; dpi > 0) return ClampDpi(dpi);
    const TWindowDC screen(nullptr);
    return ClampDpi(GetDeviceCaps(screen.Get(), LOGPIXELSY));
}

// The values below fill TDialogMeasures by position, so they must follow its field order; most are
// plain int, and a swap would compile unnoticed. Widest has both side margins taken off, while
// Tallest still includes the space above and below the controls: a work area 1920 wide with a
// frame of 6 and margins of 11 gives a Widest of 1892.
TDialogMeasures MeasuresOf(HWND window, HWND control, bool centre) {
    const TUnits units = UnitsOf(control);
    const HWND owner = GetWindow(window, GW_OWNER);
    const RECT work = WorkArea(centre && owner ? owner : window);
    const SIZE frame = FrameOf(window);
    const int margin = units.X(7);
    return {units,
            margin,
            units.Y(7),
            units.Y(3),
            units.Y(7),
            units.Y(9),
            units.Y(14),
            units.X(50),
            work,
            frame,
            static_cast<int>(work.right - work.left - frame.cx) - 2 * margin,
            static_cast<int>(work.bottom - work.top - frame.cy)};
}

namespace {
// The window does it all itself, the same on every system. False, with nothing changed, when
// the font cannot be made.
bool ApplyDialogFont(HWND window, WPARAM dpi, TDialogState& state) {
    LOGFONTW face{};
    // A negative height asks for the character height without internal leading: 8 points give -11
    // at 96 pixels per inch and -16 at 144. The high word of WM_DPICHANGED's wParam is the
    // vertical density.
    face.lfHeight = -MulDiv(DialogPoints, ClampDpi(HIWORD(dpi)), 72);
    face.lfWeight = FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    // The structure is zeroed and its last character is never written, so the name stays
    // terminated.
    wcsncpy(face.lfFaceName, DialogFace, LF_FACESIZE - 1);
    TGdiObject<HFONT> made(CreateFontIndirectW(&face));
    if (!made.Get()) return false;
    // Controls do not own their font, so this loop must finish before the old one is let go.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(made.Get()), TRUE);
    state.Font.Reset(made.Release()); // the font it replaces is no longer any control's
    state.Dpi = ClampDpi(HIWORD(dpi));
    return true;
}
} // namespace

// An empty answer sends the caller on to its own handling; TRUE keeps the dialog manager from
// acting on the message and FALSE lets it. The relayout runs only when the new font was made, so a
// failure leaves the old font, Dpi and layout together.
std::optional<INT_PTR> AnswerAlike(HWND window, TDialogState* state, UINT message, WPARAM wParam,
                                   void (*relayout)(HWND window)) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) != IDCANCEL) return std::nullopt;
        if (state) state->Done = true; // the loop enables the owner before the window goes
        return TRUE;
    case WM_DPICHANGED:
        if (state && ApplyDialogFont(window, wParam, *state)) relayout(window);
        return TRUE;
    case WM_DESTROY:
        if (!TEndWatch::Ending(window)) return TRUE;
        // Done stops the loop; Gone makes RunModalDialog give up the handle instead of destroying
        // it.
        if (state) state->Done = state->Gone = true;
        // Later messages, WM_NCDESTROY among them, then find no state.
        SetWindowLongPtrW(window, DWLP_USER, 0);
        return FALSE;
    case WM_NCDESTROY:
        return !TEndWatch::Ending(window);
    }
    return std::nullopt;
}

// No exception may unwind through the system's frames that called the dialog procedure. The
// rethrow sorts the exception by type, and the outer try catches a failure to show the box itself,
// which leaves just a beep. After an error the message counts as unhandled.
INT_PTR Guarded(HWND window, const char* title, INT_PTR (*handle)(HWND, UINT, WPARAM, LPARAM),
                UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return handle(window, message, wParam, lParam);
    } catch (...) {
        try {
            try {
                throw;
            } catch (const std::exception& error) {
                ShowErrorBox(window, error.what(), title);
            } catch (...) {
                ShowErrorBox(window, "Unknown error", title);
            }
        } catch (...) {
            MessageBeep(MB_ICONERROR);
        }
    }
    return FALSE;
}

// WM_INITDIALOG runs inside the creation call, so `parameter` must be ready by then, and a layout
// done there is finished before ShowWindow. `state` is const here yet changes during the loop: the
// dialog procedure writes to the same object, reached through `parameter`, so the caller must keep
// it until this returns.
void RunModalDialog(HWND owner, const TDialogTemplate& layout, DLGPROC procedure, LPARAM parameter,
                    const TDialogState& state, const std::function<bool(HWND, const MSG&)>& own,
                    const char* failure) {
    TWindowHandle window(CreateDialogIndirectParamW(GetModuleHandleW(nullptr), layout.Get(), owner,
                                                    procedure, parameter));
    if (!window.Valid()) throw std::runtime_error(failure);
    const TDisabledOwner disabled(owner); // declared after the window: enabled before it goes
    ShowWindow(window.Get(), SW_SHOW);
    RunModalLoop(window.Get(), state.Done, [&window, &own](MSG& message) {
        // When `own` returns true the message is used up and the dialog manager does not see it.
        return own(window.Get(), message) || IsDialogMessageW(window.Get(), &message);
    });
    if (state.Gone) window.Release(); // the number may name another window by now
}

// The block is filled before the clipboard is opened, so running out of memory leaves the old
// contents in place. Its size counts the terminator that CF_UNICODETEXT requires: "Hi" takes 6
// bytes.
bool CopyText(HWND owner, const std::string& text) {
    const std::wstring wide = Widen(text);
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    TGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory.Valid()) return false;
    {
        const TGlobalLock locked(memory.Get());
        if (!locked.Get()) return false;
        std::memcpy(locked.Get(), wide.c_str(), bytes);
    }
    const TClipboard clipboard(owner);
    // Ownership passes only when SetClipboardData succeeds; on any earlier return the block is
    // still ours.
    if (!clipboard.Open() || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory.Get()))
        return false;
    memory.Release(); // the clipboard's now
    return true;
}

bool IsCopyKey(HWND window, const MSG& message) {
    // The virtual key is the same with Shift or Caps Lock. A negative key state means held down,
    // and requiring Alt up keeps out AltGr, which reports Ctrl and Alt together.
    return message.message == WM_KEYDOWN && message.wParam == 'C' && GetKeyState(VK_CONTROL) < 0 &&
           GetKeyState(VK_MENU) >= 0 && (message.hwnd == window || IsChild(window, message.hwnd));
}

// ---- Report-style lists ------------------------------------------------------------------

void RegisterListView(const char* what) {
    using TInit = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    // The result is kept for the whole run, a null one included, so later calls then throw as
    // well. Call this before making a dialog that holds a list view.
    static const auto init = SystemFunction<TInit>(L"comctl32.dll", "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    if (!init || !init(&classes))
        throw std::runtime_error(std::string(what) +
                                 " could not be shown: the list control is missing.");
}

void AddListColumn(HWND list, int column, const std::string& name, int format) {
    std::wstring text = Widen(name);
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    header.fmt = format;
    header.pszText = text.data();
    // Ties the column to the subitem number that SetListCell writes to.
    header.iSubItem = column;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&header));
}

// Fill rows in ascending order, column 0 first: the other columns need an existing row, and a
// second call for column 0 inserts another row instead of changing the text.
void SetListCell(HWND list, int row, int column, const std::string& text) {
    std::wstring wide = Widen(text);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = wide.data();
    // The insert reads its position from iItem, while the text message reads the row from wParam.
    SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

int RowCount(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

int SelectedRow(HWND list) {
    // Searching from -1 includes row 0, and the result is -1 when nothing is selected.
    return static_cast<int>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

void SelectRow(HWND list, int row) {
    LVITEMW item{};
    // Focus moves along with the selection, so the arrow keys continue from this row.
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

namespace {
HWND HeaderOf(HWND list) {
    return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
}

int ColumnCount(HWND list) {
    return static_cast<int>(SendMessageW(HeaderOf(list), HDM_GETITEMCOUNT, 0, 0));
}

std::wstring ColumnName(HWND list, int column) {
    // Zeroed, so a failed request gives an empty name; a longer header is cut to 255 characters.
    wchar_t name[256] = {};
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT;
    header.pszText = name;
    header.cchTextMax = 256;
    SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&header));
    return name;
}
} // namespace

int FitColumns(HWND list, const TUnits& units) {
    const int headerPadding = units.X(8); // the header's text sits inside a margin of its own
    int total = 0;
    for (int column = 0; column < ColumnCount(list); ++column) {
        // LVSCW_AUTOSIZE looks at the cells, so the header is measured separately: cells of 40
        // against a header text of 52 plus 12 of padding make the column 64.
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), LVSCW_AUTOSIZE);
        const int cells = static_cast<int>(
            SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
        const std::wstring name = ColumnName(list, column);
        const int header = static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0,
                                                         reinterpret_cast<LPARAM>(name.c_str()))) +
                           headerPadding;
        const int width = std::max(cells, header);
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
        total += width;
    }
    return total;
}

// `columns` is the sum from FitColumns, and the list must already have its final size. With a
// client width of 500 and columns of 460 the last one grows by 40; a second call with the same sum
// would add 40 again unless FitColumns ran in between.
void FillLastColumn(HWND list, int columns) {
    const int last = ColumnCount(list) - 1;
    const int over = ClientSize(list).cx - columns;
    if (over <= 0 || last < 0) return;
    const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, last, 0)) + over;
    SendMessageW(list, LVM_SETCOLUMNWIDTH, last, MAKELPARAM(width, 0));
}

// An empty list has no row to measure: one is made for the measure and taken away again.
SIZE HeaderAndRowHeight(HWND list) {
    // Just room for the header to lay itself out in; the height it wants comes back in `place`.
    RECT area{0, 0, 1000, 1000};
    WINDOWPOS place{};
    HDLAYOUT layout{&area, &place};
    SendMessageW(HeaderOf(list), HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    const bool empty = RowCount(list) == 0;
    if (empty) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.pszText = const_cast<wchar_t*>(L"0");
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    RECT row{};
    // An input here: it says which bounds are wanted, and the message then overwrites it with a
    // coordinate.
    row.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    if (empty) SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    // Two heights in a SIZE, not a width and a height: cx is the header's and cy one row's. A
    // header of 24 and ten rows of 17 need 24 + 10 * 17 = 194.
    return {place.cy, row.bottom - row.top};
}
