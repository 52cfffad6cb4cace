#include "platform/win32/dialogs/HistoryWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "history/HistoryText.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/dialogs/DialogParts.h"
#include "platform/win32/form/FormWindow.h"

const char* const HistoryTitle = "Game history";

namespace {
constexpr int ListLabelId = 104, DetailLabelId = 105; // placed by Layout, read by nobody

// Labels before the list and the detail name them for a screen reader, and their underlined
// letters move the focus there.
TDialogTemplate HistoryTemplate() {
    TDialogTemplate layout(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                           Widen(HistoryTitle).c_str());
    layout.Item(StaticClass, SS_LEFT | SS_NOPREFIX, HistorySinceId, L"");
    layout.Item(StaticClass, SS_LEFT, ListLabelId, L"&Games, newest first:");
    layout.Item(WC_LISTVIEWW,
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER |
                    WS_TABSTOP,
                HistoryListId, L"");
    layout.Item(StaticClass, SS_LEFT, DetailLabelId, L"&Selected game:");
    layout.Item(EditClass, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                HistoryDetailId, L"");
    layout.Item(ButtonClass, BS_PUSHBUTTON | WS_TABSTOP, HistoryCopyId, L"Copy");
    layout.Item(ButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL, L"Close");
    return layout;
}

// What the window shows and how it stands, kept by ShowHistoryWindow from before the window is
// made until after it is gone. The window holds it from WM_INITDIALOG to its end; a handler
// that finds none does nothing.
struct THistoryDialog : TDialogState {
    explicit THistoryDialog(const THistory& history) : History(history) {}
    const THistory& History;
    int Shown = -1; // the row whose story the detail tells
};

THistoryDialog* DialogOf(HWND window) {
    return reinterpret_cast<THistoryDialog*>(GetWindowLongPtrW(window, DWLP_USER));
}

// ---- The story of the selected game -------------------------------------------------------

std::string DetailOf(const THistory& history, int row) {
    return row >= 0 && static_cast<size_t>(row) < history.Games.size()
               ? GameDetail(history.Games[static_cast<size_t>(row)])
               : "";
}

void ShowSelected(HWND window, THistoryDialog& dialog) {
    dialog.Shown = SelectedRow(GetDlgItem(window, HistoryListId));
    SetDlgItemTextW(window, HistoryDetailId, Widen(DetailOf(dialog.History, dialog.Shown)).c_str());
}

// The client height the detail needs to show the longest story of the history whole, at its
// present width: each story is set and its lines, as the control wraps them, counted.
int DetailHeightForAll(HWND detail, const THistory& history) {
    constexpr int fewestLines = 6; // so a short history still reads as a pane
    int lines = fewestLines;
    for (size_t row = 0; row < history.Games.size(); ++row) {
        SetWindowTextW(detail, Widen(GameDetail(history.Games[row])).c_str());
        lines = std::max(lines, static_cast<int>(SendMessageW(detail, EM_GETLINECOUNT, 0, 0)));
    }
    return EditHeight(detail, lines);
}

// ---- The whole window ---------------------------------------------------------------------

// Sizes and places everything from what it holds, in the controls' present font: the list as
// wide as its columns and as tall as its rows, the detail as tall as the longest story,
// within the work area of the monitor the window is on (beyond it the list or the story
// scroll). `centre` places the window over its owner (or the work area, without one);
// otherwise it keeps its corner.
void Layout(HWND window, THistoryDialog& dialog, bool centre) {
    const HWND list = GetDlgItem(window, HistoryListId),
               detail = GetDlgItem(window, HistoryDetailId);
    const auto [units, margin, top, gap, space, label, button, buttonWidth, work, frame, widest,
                tallest] = MeasuresOf(window, list, centre);

    const int columns = FitColumns(list, units);
    const SIZE listFrame = BorderOf(list);
    const int inner =
        std::min(std::max(columns + static_cast<int>(listFrame.cx), units.X(406)), widest);
    const SIZE heights = HeaderAndRowHeight(list);
    const int rows = std::max(RowCount(list), 1);
    // A screen narrower than the columns leaves the list a scroll bar below its rows.
    const int sideways = columns + listFrame.cx > inner ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    const int listHeight = heights.cx + rows * heights.cy + listFrame.cy + sideways;
    // Out of sight while it is measured: the longest story then the selected one again.
    SetWindowPos(detail, nullptr, 0, 0, inner, work.bottom - work.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    const int wholeDetail = DetailHeightForAll(detail, dialog.History) + FrameOf(detail).cy;
    ShowSelected(window, dialog);
    const int since = std::max(TextHeight(GetDlgItem(window, HistorySinceId), inner), label);

    const int fixed =
        top + since + gap + label + gap + listHeight + space + label + gap + space + button + top;
    const int detailHeight = std::max(std::min(wholeDetail, tallest - fixed), 3 * label);
    int y = top;
    Place(window, HistorySinceId, margin, y, inner, since);
    y += since + gap;
    Place(window, ListLabelId, margin, y, inner, label);
    y += label + gap;
    Place(window, HistoryListId, margin, y, inner, listHeight);
    FillLastColumn(list, columns);
    y += listHeight + space;
    Place(window, DetailLabelId, margin, y, inner, label);
    y += label + gap;
    Place(window, HistoryDetailId, margin, y, inner, detailHeight);
    y += detailHeight + space;
    Place(window, HistoryCopyId, margin + inner - 2 * buttonWidth - units.X(4), y, buttonWidth,
          button);
    Place(window, IDCANCEL, margin + inner - buttonWidth, y, buttonWidth, button);
    FitWindow(window, {inner + 2 * margin, y + button + top}, centre);
}

void CopyHistory(HWND window) {
    const THistoryDialog* dialog = DialogOf(window);
    if (dialog && !CopyText(window, HistoryText(dialog->History)))
        ShowErrorBox(window,
                     "The history could not be copied: another program holds the clipboard.",
                     HistoryTitle);
}

// Taken once: a WM_INITDIALOG sent later by anyone else hands the window nothing.
INT_PTR OnInitDialog(HWND window, THistoryDialog* dialog) {
    if (DialogOf(window)) return FALSE;
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    SendMessageW(window, DM_SETDEFID, IDCANCEL, 0); // Enter closes, unless Copy has the focus
    SetDlgItemTextW(window, HistorySinceId, Widen(SinceLastGame(dialog->History)).c_str());
    const HWND list = GetDlgItem(window, HistoryListId);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int column = 0; column < HistoryColumnCount; ++column)
        AddListColumn(list, column, HistoryColumns[column], LVCFMT_LEFT);
    for (size_t row = 0; row < dialog->History.Games.size(); ++row) {
        const auto cells = GameCells(dialog->History.Games[row]);
        for (int column = 0; column < HistoryColumnCount; ++column)
            SetListCell(list, static_cast<int>(row), column, cells[static_cast<size_t>(column)]);
    }
    if (RowCount(list) > 0) SelectRow(list, 0);
    Layout(window, *dialog, true);
    return TRUE; // the focus to the first control that takes it: the list
}

INT_PTR OnCommand(HWND window, int id, int code) {
    if (id == HistoryCopyId && code == BN_CLICKED) CopyHistory(window);
    return TRUE;
}

// The arrows, a click or a screen reader's selection move the list's selection: the detail
// follows, as the list tells after every change. What the notice says is not read: it may
// come from anyone, and from another thread or process its pointer means nothing here. The
// list itself says which row is selected.
INT_PTR OnNotify(HWND window, WPARAM from) {
    THistoryDialog* dialog = DialogOf(window);
    if (from != HistoryListId || !dialog) return FALSE;
    if (SelectedRow(GetDlgItem(window, HistoryListId)) != dialog->Shown)
        ShowSelected(window, *dialog);
    return FALSE;
}

void Relayout(HWND window) {
    if (THistoryDialog* dialog = DialogOf(window)) Layout(window, *dialog, false);
}

// What every dialog of ours answers alike (Close, a new density, the window's end) first; then
// one line per message.
// clang-format off
INT_PTR HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto alike = AnswerAlike(window, DialogOf(window), message, wParam, Relayout))
        return *alike;
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(window, reinterpret_cast<THistoryDialog*>(lParam));
    case WM_COMMAND: return OnCommand(window, LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY: return OnNotify(window, wParam);
    }
    return FALSE;
}
// clang-format on

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded(window, HistoryTitle, HandleMessage, message, wParam, lParam);
}

// Ctrl+C with the focus anywhere in the window copies the whole history, unless the detail has
// a selection: then the edit control copies that, as every edit control does.
bool CopyKey(HWND window, const MSG& message) {
    if (!IsCopyKey(window, message)) return false;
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
    RegisterListView("The game history");
    THistoryDialog dialog(history);
    RunModalDialog(owner, HistoryTemplate(), DialogProc, reinterpret_cast<LPARAM>(&dialog), dialog,
                   CopyKey, "The game history could not be shown.");
}
