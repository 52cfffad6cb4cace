#include "platform/win32/HistoryWindow.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

#include "history/HistoryText.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/GdiHandles.h"
#include "platform/win32/Text.h"
#include "platform/win32/UserHandles.h"

const char* const HistoryTitle = "Game history";

namespace {
// A dialog template made in memory: laid out in dialog units of its own font, so the system
// scales it to the monitor's pixels per inch when it is made and when it moves to another.
class TDialogTemplate {
public:
    TDialogTemplate(DWORD style, short width, short height, const wchar_t* title) {
        Long(style);
        Long(0); // extended style
        FCountAt = FWords.size();
        FWords.push_back(0); // items, counted as they come
        for (short n : {short{0}, short{0}, width, height}) FWords.push_back(static_cast<WORD>(n));
        FWords.push_back(0); // no menu
        FWords.push_back(0); // the standard dialog class
        Text(title);
        FWords.push_back(8); // points, with DS_SETFONT
        Text(L"MS Shell Dlg");
    }
    // An item of a predefined class (0x80 button, 0x81 edit, 0x82 static, 0x83 list box).
    void Item(WORD windowClass, DWORD style, short x, short y, short width, short height, int id,
              const wchar_t* text) {
        if (FWords.size() % 2) FWords.push_back(0); // items start on a DWORD
        Long(style | WS_CHILD | WS_VISIBLE);
        Long(0);
        for (short n : {x, y, width, height}) FWords.push_back(static_cast<WORD>(n));
        FWords.push_back(static_cast<WORD>(id));
        FWords.push_back(0xFFFF);
        FWords.push_back(windowClass);
        Text(text);
        FWords.push_back(0); // no creation data
        ++FWords[FCountAt];
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(FWords.data()); }

private:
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

constexpr WORD ButtonClass = 0x80, EditClass = 0x81, StaticClass = 0x82, ListClass = 0x83;
constexpr int NoId = -1;
constexpr UINT WM_MEASURE_LIST = WM_APP + 1;

// Labels before the list and the detail name them for a screen reader, and their underlined
// letters move the focus there. No taller than the game's window, so it fits wherever that
// does; a long game's story scrolls.
TDialogTemplate HistoryTemplate() {
    constexpr short width = 420, height = 285, margin = 7, inner = width - 2 * margin;
    constexpr short label = 9, gap = 2, button = 14, buttonWidth = 50;
    constexpr short listTop = margin + label + gap, listHeight = 104;
    constexpr short detailLabel = listTop + listHeight + margin,
                    detailTop = detailLabel + label + gap;
    constexpr short buttonTop = height - margin - button,
                    detailHeight = buttonTop - margin - detailTop;
    TDialogTemplate layout(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION |
                               WS_SYSMENU,
                           width, height, Widen(HistoryTitle).c_str());
    layout.Item(StaticClass, SS_LEFT, margin, margin, inner, label, NoId, L"&Games, newest first:");
    layout.Item(ListClass,
                LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER |
                    WS_TABSTOP,
                margin, listTop, inner, listHeight, HistoryListId, L"");
    layout.Item(StaticClass, SS_LEFT, margin, detailLabel, inner, label, NoId, L"&Selected game:");
    layout.Item(EditClass,
                ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                margin, detailTop, inner, detailHeight, HistoryDetailId, L"");
    layout.Item(ButtonClass, BS_PUSHBUTTON | WS_TABSTOP, width - margin - 2 * buttonWidth - 4,
                buttonTop, buttonWidth, button, HistoryCopyId, L"Copy");
    layout.Item(ButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, width - margin - buttonWidth, buttonTop,
                buttonWidth, button, IDCANCEL, L"Close");
    return layout;
}

struct THistoryDialog {
    const THistory& History;
    bool Done = false; // closed by the user: the loop ends
    bool Gone = false; // destroyed already, with its owner say: its handle is no longer ours
};

THistoryDialog* DialogOf(HWND window) {
    return reinterpret_cast<THistoryDialog*>(GetWindowLongPtrW(window, DWLP_USER));
}

// The list scrolls sideways as far as its longest line reaches, in the list's own font.
void MeasureList(HWND list) {
    const TWindowDC dc(list);
    const TSelection font(dc.Get(),
                          reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    LONG widest = 0;
    for (int i = 0; i < count; ++i) {
        std::wstring line(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        const auto length = static_cast<int>(
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data())));
        SIZE size{};
        if (length > 0 && GetTextExtentPoint32W(dc.Get(), line.c_str(), length, &size))
            widest = std::max(widest, size.cx);
    }
    const int padding = 2 * GetSystemMetrics(SM_CXEDGE) + 8; // the text's own indent
    SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + padding), 0);
}

void ShowSelected(HWND window) {
    const THistoryDialog* dialog = DialogOf(window);
    const auto selected = SendDlgItemMessageW(window, HistoryListId, LB_GETCURSEL, 0, 0);
    const auto& games = dialog->History.Games;
    const std::string detail = selected >= 0 && static_cast<size_t>(selected) < games.size()
                                   ? GameDetail(games[static_cast<size_t>(selected)])
                                   : "";
    SetDlgItemTextW(window, HistoryDetailId, Widen(detail).c_str());
}

void CopyHistory(HWND window) {
    if (!CopyText(window, HistoryText(DialogOf(window)->History)))
        ShowErrorBox(window,
                     "The history could not be copied: another program holds the clipboard.",
                     HistoryTitle);
}

INT_PTR OnInitDialog(HWND window, THistoryDialog* dialog) {
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    SendMessageW(window, DM_SETDEFID, IDCANCEL, 0); // Enter closes, unless Copy has the focus
    const HWND list = GetDlgItem(window, HistoryListId);
    if (dialog->History.Games.empty()) {
        const std::string none = HistoryText(dialog->History);
        SendMessageW(list, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Widen(none.substr(0, none.find('\r'))).c_str()));
    }
    for (const TGameRecord& game : dialog->History.Games)
        SendMessageW(list, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Widen(GameLine(game)).c_str()));
    MeasureList(list);
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    ShowSelected(window);
    return TRUE; // the focus to the first control that takes it: the list
}

// Close, Esc and the title bar's button end the modal loop, which enables the owner before
// the window goes.
INT_PTR OnCommand(HWND window, int id, int code) {
    if (id == HistoryListId && code == LBN_SELCHANGE) ShowSelected(window);
    if (id == HistoryCopyId && code == BN_CLICKED) CopyHistory(window);
    if (id == IDCANCEL) DialogOf(window)->Done = true;
    return TRUE;
}

// The system rescales the window and its controls once this returns; the list's reach then
// follows its new font.
INT_PTR OnDpiChanged(HWND window) {
    PostMessageW(window, WM_MEASURE_LIST, 0, 0);
    return FALSE;
}

INT_PTR OnMeasureList(HWND window) {
    MeasureList(GetDlgItem(window, HistoryListId));
    return TRUE;
}

// Gone with its owner, say: the loop ends too.
INT_PTR OnDestroy(HWND window) {
    if (THistoryDialog* dialog = DialogOf(window)) dialog->Done = dialog->Gone = true;
    return FALSE;
}

// One line per message.
// clang-format off
INT_PTR HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(window, reinterpret_cast<THistoryDialog*>(lParam));
    case WM_COMMAND: return OnCommand(window, LOWORD(wParam), HIWORD(wParam));
    case WM_DPICHANGED: return OnDpiChanged(window);
    case WM_MEASURE_LIST: return OnMeasureList(window);
    case WM_DESTROY: return OnDestroy(window);
    }
    return FALSE;
}
// clang-format on

// Nothing may leave through the system: an error is told, as the form window tells its own.
INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return HandleMessage(window, message, wParam, lParam);
    } catch (...) {
        try {
            try {
                throw;
            } catch (const std::exception& error) {
                ShowErrorBox(window, error.what(), HistoryTitle);
            } catch (...) {
                ShowErrorBox(window, "Unknown error", HistoryTitle);
            }
        } catch (...) {
            MessageBeep(MB_ICONERROR);
        }
    }
    return FALSE;
}

// Ctrl+C with the focus anywhere in the window copies the whole history, unless the detail has
// a selection: then the edit control copies that, as every edit control does.
bool CopyKey(HWND window, const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != 'C' || GetKeyState(VK_CONTROL) >= 0 ||
        GetKeyState(VK_MENU) < 0)
        return false;
    if (message.hwnd != window && !IsChild(window, message.hwnd)) return false;
    if (message.hwnd == GetDlgItem(window, HistoryDetailId)) {
        DWORD start = 0, end = 0;
        SendMessageW(message.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        if (start != end) return false;
    }
    CopyHistory(window);
    return true;
}
} // namespace

void ShowHistoryWindow(HWND owner, const THistory& history) {
    THistoryDialog dialog{history};
    const TDialogTemplate layout = HistoryTemplate();
    TWindowHandle window(CreateDialogIndirectParamW(GetModuleHandleW(nullptr), layout.Get(), owner,
                                                    DialogProc, reinterpret_cast<LPARAM>(&dialog)));
    if (!window.Valid()) throw std::runtime_error("The game history could not be shown.");
    const TDisabledOwner disabled(owner); // declared after the window: enabled before it goes
    ShowWindow(window.Get(), SW_SHOW);
    MSG message{};
    while (!dialog.Done) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam)); // for the loop that owns it
            break;
        }
        if (got == -1) break;
        if (CopyKey(window.Get(), message) || IsDialogMessageW(window.Get(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (dialog.Gone) window.Release(); // the number may name another window by now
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
