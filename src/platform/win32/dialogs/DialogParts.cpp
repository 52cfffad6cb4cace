#include "platform/win32/dialogs/DialogParts.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "platform/win32/base/SystemLibrary.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/base/UserHandles.h"
#include "platform/win32/dialogs/ModalLoop.h"
#include "platform/win32/form/FormWindow.h"

const wchar_t DialogFace[] = L"MS Shell Dlg";

// ---- The template ------------------------------------------------------------------------

TDialogTemplate::TDialogTemplate(DWORD style, const wchar_t* title) {
    Long(style);
    Long(0); // extended style
    FCountAt = FWords.size();
    FWords.push_back(0);                             // items, counted as they come
    for (int n = 0; n < 4; ++n) FWords.push_back(0); // placed by the layout
    FWords.push_back(0);                             // no menu
    FWords.push_back(0);                             // the standard dialog class
    Text(title);
    FWords.push_back(DialogPoints); // with DS_SETFONT
    Text(DialogFace);
}

void TDialogTemplate::Item(WORD windowClass, DWORD style, int id, const wchar_t* text) {
    Begin(style, id);
    FWords.push_back(0xFFFF);
    FWords.push_back(windowClass);
    End(text);
}

void TDialogTemplate::Item(const wchar_t* windowClass, DWORD style, int id, const wchar_t* text) {
    Begin(style, id);
    Text(windowClass);
    End(text);
}

void TDialogTemplate::Begin(DWORD style, int id) {
    if (FWords.size() % 2) FWords.push_back(0); // items start on a DWORD
    Long(style | WS_CHILD | WS_VISIBLE);
    Long(0);
    for (int n = 0; n < 4; ++n) FWords.push_back(0);
    FWords.push_back(static_cast<WORD>(id));
}

void TDialogTemplate::End(const wchar_t* text) {
    Text(text);
    FWords.push_back(0); // no creation data
    ++FWords[FCountAt];
}

void TDialogTemplate::Long(DWORD value) {
    FWords.push_back(LOWORD(value));
    FWords.push_back(HIWORD(value));
}

void TDialogTemplate::Text(const wchar_t* text) {
    for (; *text; ++text) FWords.push_back(*text);
    FWords.push_back(0);
}

void RegisterListView(const char* what) {
    using TInit = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    static const auto init = SystemFunction<TInit>(L"comctl32.dll", "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    if (!init || !init(&classes))
        throw std::runtime_error(std::string(what) +
                                 " could not be shown: the list control is missing.");
}

// ---- The window's life -------------------------------------------------------------------

namespace {
// Pixels per inch of the monitor the window is on (Windows 10 1607 and later); the desktop's
// before that, as the dialog's font was made for.
int WindowDpi(HWND window) {
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto get = reinterpret_cast<TGetDpiForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (const int dpi = get ? static_cast<int>(get(window)) : 0; dpi > 0) return ClampDpi(dpi);
    const TWindowDC screen(nullptr);
    return ClampDpi(GetDeviceCaps(screen.Get(), LOGPIXELSY));
}
} // namespace

bool TakeState(HWND window, TDialogState* state) {
    if (StateOf(window)) return false;
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    state->Dpi = WindowDpi(window);
    return true;
}

TDialogState* StateOf(HWND window) {
    return reinterpret_cast<TDialogState*>(GetWindowLongPtrW(window, DWLP_USER));
}

void RunModalDialog(HWND owner, const TDialogTemplate& layout, DLGPROC procedure,
                    TDialogState& state, const std::function<bool(HWND, const MSG&)>& keys,
                    const char* failure) {
    TWindowHandle window(CreateDialogIndirectParamW(GetModuleHandleW(nullptr), layout.Get(), owner,
                                                    procedure, reinterpret_cast<LPARAM>(&state)));
    if (!window.Valid()) throw std::runtime_error(failure);
    const TDisabledOwner disabled(owner); // declared after the window: enabled before it goes
    ShowWindow(window.Get(), SW_SHOW);
    RunModalLoop(window.Get(), state.Done, [&window, &keys](MSG& message) {
        return keys(window.Get(), message) || IsDialogMessageW(window.Get(), &message);
    });
    if (state.Gone) window.Release(); // the number may name another window by now
}

INT_PTR OnDialogDestroy(HWND window) {
    if (!TEndWatch::Ending(window)) return TRUE;
    if (TDialogState* state = StateOf(window)) state->Done = state->Gone = true;
    SetWindowLongPtrW(window, DWLP_USER, 0);
    return FALSE;
}

void TellDialogError(HWND window, const char* title) {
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

bool TakeFontAt(HWND window, WPARAM dpi) {
    TDialogState* state = StateOf(window);
    if (!state) return false;
    LOGFONTW face{};
    face.lfHeight = -MulDiv(DialogPoints, ClampDpi(HIWORD(dpi)), 72);
    face.lfWeight = FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(face.lfFaceName, DialogFace, LF_FACESIZE - 1);
    TGdiObject<HFONT> font(CreateFontIndirectW(&face));
    if (!font.Get()) return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    state->Font.Reset(font.Release()); // the font it replaces is no longer any control's
    state->Dpi = ClampDpi(HIWORD(dpi));
    return true;
}

bool IsCopyKey(HWND window, const MSG& message) {
    return message.message == WM_KEYDOWN && message.wParam == 'C' && GetKeyState(VK_CONTROL) < 0 &&
           GetKeyState(VK_MENU) >= 0 && (message.hwnd == window || IsChild(window, message.hwnd));
}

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
    if (!clipboard.Open() || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory.Get()))
        return false;
    memory.Release(); // the clipboard's now
    return true;
}

// ---- Measures ----------------------------------------------------------------------------

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

TUnits UnitsOf(HWND control) {
    const TWindowDC dc(control);
    const TSelection font(dc.Get(), FontOf(control));
    TEXTMETRICW metrics{};
    SIZE letters{};
    const wchar_t alphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    TUnits units;
    if (GetTextMetricsW(dc.Get(), &metrics) &&
        GetTextExtentPoint32W(dc.Get(), alphabet, 52, &letters)) {
        units.Width = (letters.cx / 26 + 1) / 2;
        units.Height = metrics.tmHeight;
    }
    return units;
}

namespace {
SIZE WindowSize(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}
} // namespace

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
    return {area.right - area.left, area.bottom - area.top};
}

RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

int TextHeight(HWND label, int width) {
    const int length = GetWindowTextLengthW(label);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(label, text.data(), length + 1);
    const TWindowDC dc(label);
    const TSelection font(dc.Get(), FontOf(label));
    RECT area{0, 0, width, 0};
    DrawTextW(dc.Get(), text.c_str(), length, &area, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return area.bottom;
}

void Place(HWND window, int id, int x, int y, int width, int height) {
    SetWindowPos(GetDlgItem(window, id), nullptr, x, y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The frame may differ at another density: measured again once the window has its size.
void PlaceDialog(HWND window, SIZE client, bool centre) {
    const HWND owner = GetWindow(window, GW_OWNER);
    const RECT work = WorkArea(centre && owner ? owner : window);
    RECT place{};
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
        x = std::max(std::min(x, static_cast<int>(work.right) - width),
                     static_cast<int>(work.left));
        y = std::max(std::min(y, static_cast<int>(work.bottom) - height),
                     static_cast<int>(work.top));
        SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// ---- Report-style lists ------------------------------------------------------------------

void AddListColumn(HWND list, int column, const std::string& name, int format) {
    std::wstring text = Widen(name);
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    header.fmt = format;
    header.pszText = text.data();
    header.iSubItem = column;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&header));
}

void SetListCell(HWND list, int row, int column, const std::string& text) {
    std::wstring wide = Widen(text);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = wide.data();
    SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

int RowCount(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

int SelectedRow(HWND list) {
    return static_cast<int>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

void SelectRow(HWND list, int row) {
    LVITEMW item{};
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

void FillLastColumn(HWND list, int columns) {
    const int last = ColumnCount(list) - 1;
    const int over = ClientSize(list).cx - columns;
    if (over <= 0 || last < 0) return;
    const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, last, 0)) + over;
    SendMessageW(list, LVM_SETCOLUMNWIDTH, last, MAKELPARAM(width, 0));
}

// An empty list has no row to measure: one is made for the measure and taken away again.
SIZE HeaderAndRowHeight(HWND list) {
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
    row.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    if (empty) SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    return {place.cy, row.bottom - row.top};
}
