#include "platform/win32/dialogs/HowToPlayWindow.h"

#include <algorithm>

#include "platform/win32/base/Text.h"
#include "platform/win32/dialogs/DialogParts.h"

namespace {
// A comfortable line: about 75 average characters.
constexpr int LineUnits = 300;

TDialogTemplate HowToPlayTemplate(const std::wstring& title) {
    TDialogTemplate layout(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                           title.c_str());
    layout.Item(StaticClass, SS_LEFT, HowToPlayLabelId, L"&Rules and keys:");
    layout.Item(EditClass, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                HowToPlayTextId, L"");
    layout.Item(ButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL, L"Close");
    return layout;
}

// What the window shows, kept by ShowHowToPlayWindow from before the window is made until
// after it is gone. A handler that finds none does nothing.
struct THowToPlayDialog : TDialogState {
    std::string Title;
    std::wstring Text; // its lines ended as the edit control ends them
};

THowToPlayDialog* DialogOf(HWND window) {
    return reinterpret_cast<THowToPlayDialog*>(GetWindowLongPtrW(window, DWLP_USER));
}

std::wstring EditLines(const std::string& text) {
    std::wstring lines;
    for (wchar_t c : Widen(text)) {
        if (c == L'\n') lines += L'\r';
        lines += c;
    }
    return lines;
}

// Sizes and places everything in the controls' present font: the text a comfortable line
// wide and as tall as all its lines, as wrapped at that width, within the work area of the
// monitor the window is on. `centre` places the window over its owner; otherwise it keeps
// its corner.
void Layout(HWND window, bool centre) {
    const HWND text = GetDlgItem(window, HowToPlayTextId);
    const auto [units, margin, top, gap, space, label, button, buttonWidth, work, frame, widest,
                tallest] = MeasuresOf(window, text, centre);
    // Its border and scroll bar beside the line, measured from its style: on the first layout
    // the control has no size yet.
    const SIZE border = BorderOf(text);
    const int inner = std::min(
        units.X(LineUnits) + static_cast<int>(border.cx) + GetSystemMetrics(SM_CXVSCROLL), widest);
    // Out of sight while it is measured, wrapped at the width it gets.
    SetWindowPos(text, nullptr, 0, 0, inner, work.bottom - work.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    const int lines = static_cast<int>(SendMessageW(text, EM_GETLINECOUNT, 0, 0));
    const int whole = EditHeight(text, lines) + border.cy;
    const int fixed = top + label + gap + space + button + top;
    const int height = std::max(std::min(whole, tallest - fixed), 3 * label);
    int y = top;
    Place(window, HowToPlayLabelId, margin, y, inner, label);
    y += label + gap;
    Place(window, HowToPlayTextId, margin, y, inner, height);
    y += height + space;
    Place(window, IDCANCEL, margin + inner - buttonWidth, y, buttonWidth, button);
    FitWindow(window, {inner + 2 * margin, y + button + top}, centre);
}

void Relayout(HWND window) {
    Layout(window, false);
}

// The focus on the text, its caret at the start, so that a screen reader reads from the top
// and nothing shows selected. Taken once: a WM_INITDIALOG sent later by anyone else hands the
// window nothing.
INT_PTR OnInitDialog(HWND window, THowToPlayDialog* dialog) {
    if (DialogOf(window)) return FALSE;
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    SendMessageW(window, DM_SETDEFID, IDCANCEL, 0);
    const HWND text = GetDlgItem(window, HowToPlayTextId);
    SetWindowTextW(text, dialog->Text.c_str());
    Layout(window, true);
    SetFocus(text);
    SendMessageW(text, EM_SETSEL, 0, 0);
    return FALSE;
}

INT_PTR HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto alike = AnswerAlike(window, DialogOf(window), message, wParam, Relayout))
        return *alike;
    if (message == WM_INITDIALOG)
        return OnInitDialog(window, reinterpret_cast<THowToPlayDialog*>(lParam));
    return FALSE;
}

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const THowToPlayDialog* dialog = DialogOf(window);
    return Guarded(window, dialog ? dialog->Title.c_str() : "", HandleMessage, message, wParam,
                   lParam);
}
} // namespace

void ShowHowToPlayWindow(HWND owner, const std::string& title, const std::string& text) {
    THowToPlayDialog dialog;
    dialog.Title = title;
    dialog.Text = EditLines(text);
    RunModalDialog(
        owner, HowToPlayTemplate(Widen(title)), DialogProc, reinterpret_cast<LPARAM>(&dialog),
        dialog, [](HWND, const MSG&) { return false; },
        ("The window \"" + title + "\" could not be shown.").c_str());
}
