#pragma once
// The game's modal windows (the history's, the statistics') driven as a user drives them. A
// driver takes the window from inside its own loop, one step each time the loop has handled
// all that came, so that what a step posts is handled before the next; and closes it should
// the steps fail to. With what their tests measure: where the window stands, a monitor of
// another density, the keyboard's state, what a list's columns hold.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/base/Text.h"
#include "platform/win32/dialogs/ModalLoop.h"

using TStep = std::function<void(HWND window)>;

// The visible window of this thread with the caption `title`; nullptr when none shows.
inline HWND ShownWindow(const std::wstring& title) {
    struct TLook {
        const std::wstring& Title;
        HWND Found = nullptr;
    } look{title};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* look = reinterpret_cast<TLook*>(param);
            wchar_t caption[64] = {};
            GetWindowTextW(window, caption, 64);
            if (!IsWindowVisible(window) || look->Title != caption) return TRUE;
            look->Found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&look));
    return look.Found;
}

// Runs the steps on the window of `title` once it is up, one each time its loop is idle, and
// notes whether it opened. A loop still idle after the last step has left the window open:
// that fails the test, and the window is closed.
class TModalDriver {
public:
    TModalDriver(std::wstring title, std::vector<TStep> steps)
        : Title(std::move(title)), Steps(std::move(steps)) {
        SetModalIdleStep([this](HWND window) { Step(window); });
    }
    ~TModalDriver() { SetModalIdleStep(nullptr); }
    TModalDriver(const TModalDriver&) = delete;
    TModalDriver& operator=(const TModalDriver&) = delete;

    // Whether the window it drove is gone, asked once the call that opened it has returned.
    bool Closed() const { return Opened && !IsWindow(Window) && !ShownWindow(Title); }

    bool Opened = false;
    size_t StepsRun = 0;

private:
    void Step(HWND window) {
        Opened = true;
        Window = window;
        if (StepsRun < Steps.size()) {
            Steps[StepsRun++](window);
            return;
        }
        ADD_FAILURE() << Narrow(Title) << ": the window stays open after the last step";
        SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    }

    const std::wstring Title;
    std::vector<TStep> Steps;
    HWND Window = nullptr;
};

inline void HoldCtrl(bool held) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

inline RECT WindowRect(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

inline bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// WM_DPICHANGED as the system sends it when the window reaches a monitor of `dpi`.
inline void MoveToDpi(HWND window, int dpi) {
    RECT suggested = WindowRect(window);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// Every header and cell has its column's room, the columns the list's, and every row shows:
// nothing in the list needs it to scroll.
inline void ExpectEveryCellShows(HWND list, const std::vector<std::wstring>& headers,
                                 const std::vector<std::vector<std::wstring>>& rows,
                                 const std::string& where) {
    const auto textWidth = [list](const std::wstring& text) {
        return static_cast<int>(
            SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
    };
    int total = 0;
    for (size_t column = 0; column < headers.size(); ++column) {
        const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
        total += width;
        // A cell's text keeps a few pixels from each edge: as many as the list itself leaves.
        constexpr int inset = 6;
        EXPECT_GE(width, textWidth(headers[column]) + inset)
            << where << ": the header " << Narrow(headers[column]);
        for (const auto& row : rows)
            EXPECT_GE(width, textWidth(row[column]) + inset)
                << where << ": " << Narrow(headers[column]) << " " << Narrow(row[column]);
    }
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_LE(total, client.right) << where << ": the columns fit the list's width";
    EXPECT_FALSE(GetWindowLongPtrW(list, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL))
        << where << ": the list does not scroll";
    EXPECT_GE(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0), static_cast<LRESULT>(rows.size()))
        << where << ": every row shows";
}
