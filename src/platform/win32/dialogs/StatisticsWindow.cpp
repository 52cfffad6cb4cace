#include "platform/win32/dialogs/StatisticsWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/dialogs/DialogParts.h"
#include "platform/win32/dialogs/FiguresAccess.h"
#include "platform/win32/form/FormWindow.h"
#include "platform/win32/paint/StatsCharts.h"
#include "stats/StatsPictures.h"
#include "stats/StatsText.h"

const char* const StatisticsTitle = "Statistics";

namespace {
constexpr int ListLabelId = 104, CreditLabelId = 105, ReturnLabelId = 106; // read by nobody

// The label before the list names it for a screen reader, and its underlined letter moves
// the focus there. Each picture is a static whose text, its sentence, a reader reads as its
// name; the window paints it.
TDialogTemplate StatisticsTemplate() {
    TDialogTemplate layout(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                           Widen(StatisticsTitle).c_str());
    layout.Item(StaticClass, SS_LEFT, ListLabelId, L"&Figures:");
    layout.Item(WC_LISTVIEWW,
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER |
                    WS_TABSTOP,
                StatsListId, L"");
    layout.Item(StaticClass, SS_LEFT | SS_NOPREFIX, CreditLabelId, L"Credit over the last spins:");
    layout.Item(StaticClass, SS_LEFT | SS_NOPREFIX, StatsCreditId, L"");
    layout.Item(StaticClass, SS_LEFT | SS_NOPREFIX, ReturnLabelId,
                L"Return so far against the spins played:");
    layout.Item(StaticClass, SS_LEFT | SS_NOPREFIX, StatsReturnId, L"");
    layout.Item(ButtonClass, BS_PUSHBUTTON | WS_TABSTOP, StatsCopyId, L"Copy");
    layout.Item(ButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL, L"Close");
    return layout;
}

// What the window shows, worked out once before it is made, and how it stands, kept by
// ShowStatisticsWindow from before the window is made until after it is gone. The window holds
// it from WM_INITDIALOG to its end; a handler that finds none does nothing.
struct TStatsDialog : TDialogState {
    explicit TStatsDialog(const TStatistics& stats)
        : Stats(stats), Figures(StatsFigures(stats)), Credit(CreditPicture(stats)),
          Return(ReturnPicture(stats, StatsBandPoints)) {}
    const TStatistics& Stats;
    const std::vector<TFigure> Figures;
    const TCreditPicture Credit;
    const TReturnPicture Return;
    std::unique_ptr<TFiguresAccess> Reader; // the list's, made with it
};

TStatsDialog* DialogOf(HWND window) {
    return reinterpret_cast<TStatsDialog*>(GetWindowLongPtrW(window, DWLP_USER));
}

// ---- The controls' own procedures ----------------------------------------------------------

// The classes' procedures, which every list view and every static shares, taken when the
// first of each is subclassed: a control still has its own once the window's state is gone.
WNDPROC ListProc = nullptr, StaticProc = nullptr;

void Subclass(HWND control, WNDPROC procedure, WNDPROC& original) {
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    if (previous && !original) original = previous;
}

// The list answers a screen reader with its figures; nothing may leave through the system.
LRESULT CALLBACK FiguresListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) try {
            const TStatsDialog* dialog = DialogOf(GetParent(list));
            if (dialog && dialog->Reader)
                if (const LRESULT answer = dialog->Reader->Answer(wParam, lParam)) return answer;
        } catch (...) {
            // the list's own answer, then
        }
    return CallWindowProcW(ListProc, list, message, wParam, lParam);
}

void DrawPicture(HDC dc, const RECT& area, HWND picture, const TStatsDialog& dialog) {
    const TChartStyle style{SystemChartColours(), dialog.Dpi, FontOf(picture)};
    if (GetDlgCtrlID(picture) == StatsCreditId)
        DrawCreditChart(dc, area, dialog.Credit, style);
    else
        DrawReturnChart(dc, area, dialog.Return, style);
}

// Drawn off the screen, then shown whole.
void PaintPicture(HWND picture, const TStatsDialog& dialog) {
    const TPaintDC paint(picture);
    RECT area{};
    GetClientRect(picture, &area);
    const TBufferDC buffer(paint.Get(),
                           CreateCompatibleBitmap(paint.Get(), area.right, area.bottom));
    if (!buffer.Get()) return DrawPicture(paint.Get(), area, picture, dialog);
    DrawPicture(buffer.Get(), area, picture, dialog);
    BitBlt(paint.Get(), 0, 0, area.right, area.bottom, buffer.Get(), 0, 0, SRCCOPY);
}

// A picture paints its chart, not its text, and covers all of itself.
LRESULT CALLBACK PictureProc(HWND picture, UINT message, WPARAM wParam, LPARAM lParam) {
    const TStatsDialog* dialog = DialogOf(GetParent(picture));
    if (dialog && message == WM_ERASEBKGND) return TRUE;
    if (dialog && message == WM_PAINT) try {
            PaintPicture(picture, *dialog);
            return 0;
        } catch (...) {
            ValidateRect(picture, nullptr); // not asked again and again
            return 0;
        }
    return CallWindowProcW(StaticProc, picture, message, wParam, lParam);
}

// ---- The whole window ---------------------------------------------------------------------

// Sizes and places everything from what it holds, in the controls' present font: the list as
// wide as its columns and as tall as its rows, the pictures beside it as wide as the screen
// leaves them, up to a width of their own, and together as tall as the list. Only a screen
// too low for the list leaves it a scroll bar. `centre` places the window over its owner (or
// the work area, without one); otherwise it keeps its corner.
void Layout(HWND window, bool centre) {
    const HWND list = GetDlgItem(window, StatsListId);
    const auto [units, margin, top, gap, space, label, button, buttonWidth, work, frame, widest,
                tallest] = MeasuresOf(window, list, centre);

    // Measured as large as the screen, so that no scroll bar comes and stays while it shrinks.
    SetWindowPos(list, nullptr, 0, 0, work.right - work.left, work.bottom - work.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    const int columns = FitColumns(list, units);
    const SIZE border = BorderOf(list), heights = HeaderAndRowHeight(list);
    const int header = heights.cx, row = heights.cy;
    int listHeight = header + std::max(RowCount(list), 1) * row + static_cast<int>(border.cy);
    const int fixed = top + label + gap + space + button + top;
    const bool scrolls = fixed + listHeight > tallest;
    if (scrolls) listHeight = std::max(tallest - fixed, header + 3 * row);
    const int listWidth = columns + border.cx + (scrolls ? GetSystemMetrics(SM_CXVSCROLL) : 0);

    const int pictureWidth =
        std::max(std::min(units.X(230), widest - margin - listWidth), units.X(110));
    const HWND creditLabel = GetDlgItem(window, CreditLabelId),
               returnLabel = GetDlgItem(window, ReturnLabelId);
    const int creditCaption = std::max(TextHeight(creditLabel, pictureWidth), label);
    const int returnCaption = std::max(TextHeight(returnLabel, pictureWidth), label);
    const int pictureHeight = std::max(
        (label + listHeight - creditCaption - returnCaption - 2 * gap - space) / 2, units.Y(60));

    int y = top;
    Place(window, ListLabelId, margin, y, listWidth, label);
    Place(window, StatsListId, margin, y + label + gap, listWidth, listHeight);
    FillLastColumn(list, columns);
    const int x = margin + listWidth + margin;
    Place(window, CreditLabelId, x, y, pictureWidth, creditCaption);
    y += creditCaption + gap;
    Place(window, StatsCreditId, x, y, pictureWidth, pictureHeight);
    y += pictureHeight + space;
    Place(window, ReturnLabelId, x, y, pictureWidth, returnCaption);
    y += returnCaption + gap;
    Place(window, StatsReturnId, x, y, pictureWidth, pictureHeight);
    y = std::max(y + pictureHeight, top + label + gap + listHeight) + space;
    const int right = x + pictureWidth;
    Place(window, StatsCopyId, right - 2 * buttonWidth - units.X(4), y, buttonWidth, button);
    Place(window, IDCANCEL, right - buttonWidth, y, buttonWidth, button);
    FitWindow(window, {right + margin, y + button + top}, centre);
    InvalidateRect(GetDlgItem(window, StatsCreditId), nullptr, FALSE);
    InvalidateRect(GetDlgItem(window, StatsReturnId), nullptr, FALSE);
}

void CopyStatistics(HWND window) {
    const TStatsDialog* dialog = DialogOf(window);
    if (dialog && !CopyText(window, StatsText(dialog->Stats)))
        ShowErrorBox(window,
                     "The statistics could not be copied: another program holds the clipboard.",
                     StatisticsTitle);
}

void FillList(HWND list, const TStatsDialog& dialog) {
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    AddListColumn(list, 0, "Figure", LVCFMT_LEFT);
    const auto headings = StatsColumnHeadings(dialog.Stats);
    for (int column = 0; column < StatsColumnCount; ++column)
        AddListColumn(list, column + 1, headings[static_cast<size_t>(column)], LVCFMT_RIGHT);
    for (size_t row = 0; row < dialog.Figures.size(); ++row) {
        const TFigure& figure = dialog.Figures[row];
        SetListCell(list, static_cast<int>(row), 0, figure.Name);
        for (int column = 0; column < StatsColumnCount; ++column)
            SetListCell(list, static_cast<int>(row), column + 1,
                        figure.Values[static_cast<size_t>(column)]);
    }
    if (RowCount(list) > 0) SelectRow(list, 0);
}

// Taken once: a WM_INITDIALOG sent later by anyone else hands the window nothing.
INT_PTR OnInitDialog(HWND window, TStatsDialog* dialog) {
    if (DialogOf(window)) return FALSE;
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    dialog->Dpi = DialogDpi(window);
    SendMessageW(window, DM_SETDEFID, IDCANCEL, 0); // Enter closes, unless Copy has the focus
    const HWND list = GetDlgItem(window, StatsListId);
    FillList(list, *dialog);
    dialog->Reader = std::make_unique<TFiguresAccess>(list, SpokenFigures(dialog->Stats));
    Subclass(list, FiguresListProc, ListProc);
    SetDlgItemTextW(window, StatsCreditId, Widen(CreditSentence(dialog->Credit)).c_str());
    SetDlgItemTextW(window, StatsReturnId, Widen(ReturnSentence(dialog->Return)).c_str());
    for (const int picture : {StatsCreditId, StatsReturnId})
        Subclass(GetDlgItem(window, picture), PictureProc, StaticProc);
    Layout(window, true);
    return TRUE; // the focus to the first control that takes it: the list
}

INT_PTR OnCommand(HWND window, int id, int code) {
    if (id == StatsCopyId && code == BN_CLICKED) CopyStatistics(window);
    return TRUE;
}

// At a new density the pictures are drawn again at its pixels.
void Relayout(HWND window) {
    if (DialogOf(window)) Layout(window, false);
}

// What every dialog of ours answers alike (Close, a new density, the window's end) first; then
// one line per message.
// clang-format off
INT_PTR HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto alike = AnswerAlike(window, DialogOf(window), message, wParam, Relayout))
        return *alike;
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(window, reinterpret_cast<TStatsDialog*>(lParam));
    case WM_COMMAND: return OnCommand(window, LOWORD(wParam), HIWORD(wParam));
    }
    return FALSE;
}
// clang-format on

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded(window, StatisticsTitle, HandleMessage, message, wParam, lParam);
}

// Ctrl+C with the focus anywhere in the window copies every figure and both sentences.
bool CopyKey(HWND window, const MSG& message) {
    if (!IsCopyKey(window, message)) return false;
    CopyStatistics(window);
    return true;
}
} // namespace

void ShowStatisticsWindow(HWND owner, const TStatistics& stats) {
    RegisterListView("The statistics");
    TStatsDialog dialog(stats);
    RunModalDialog(owner, StatisticsTemplate(), DialogProc, reinterpret_cast<LPARAM>(&dialog),
                   dialog, CopyKey, "The statistics could not be shown.");
}
