#pragma once
// The history window read as a screen reader or a user reads it: through its standard
// controls, which answer another process too, and through the clipboard.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/HistoryWindow.h"
#include "platform/win32/UserHandles.h"

inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline std::vector<std::wstring> ListLines(HWND window) {
    const HWND list = GetDlgItem(window, HistoryListId);
    std::vector<std::wstring> lines;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring line(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        line.resize(static_cast<size_t>(
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()))));
        lines.push_back(line);
    }
    return lines;
}

// A control's text asked of the control itself, which answers another process too
// (GetWindowText would give that process only the text the control was made with).
inline std::wstring ControlText(HWND control) {
    std::wstring text(static_cast<size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1,
                      L'\0');
    text.resize(static_cast<size_t>(
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

inline std::wstring DetailText(HWND window) {
    return ControlText(GetDlgItem(window, HistoryDetailId));
}

inline std::wstring ClipboardText() {
    const TClipboard clipboard(nullptr);
    if (!clipboard.Open()) return L"(clipboard not open)";
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return L"(no text)";
    const TGlobalLock text(data);
    return text.Get() ? static_cast<const wchar_t*>(text.Get()) : L"(not locked)";
}

inline void EmptyTheClipboard() {
    const TClipboard clipboard(nullptr);
    EmptyClipboard();
}

// A key pressed and released on `target`, as the keyboard posts it.
inline void PostKey(HWND target, UINT key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}
