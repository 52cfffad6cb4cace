#pragma once
// Drives a modal window of the game from inside its own loop, as a user would: one step each
// time the loop has handled all that came, so that what a step posts is handled before the
// next; and closes the window should the steps fail to. With what such a test measures of the
// window.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/base/Text.h"
#include "platform/win32/dialogs/ModalLoop.h"

using TModalStep = std::function<void(HWND window)>;

inline RECT WindowRect(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

inline bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline void HoldCtrl(bool held) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

// WM_DPICHANGED as the system sends it when the window reaches a monitor of `dpi`.
inline void MoveToDpi(HWND window, int dpi) {
    RECT suggested = WindowRect(window);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// The thread's shown window of this title; nullptr when there is none.
inline HWND ShownWindowTitled(const std::wstring& title) {
    struct TSought {
        const std::wstring& Title;
        HWND Found;
    } sought{title, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM into) -> BOOL {
            auto& sought = *reinterpret_cast<TSought*>(into);
            wchar_t text[128] = {};
            GetWindowTextW(window, text, 128);
            if (!IsWindowVisible(window) || sought.Title != text) return TRUE;
            sought.Found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&sought));
    return sought.Found;
}

// Runs the steps on the window titled `title` once it is up and notes whether it opened. A
// loop still idle after the last step has left the window open: that fails the test, and the
// window is closed.
class TModalDriver {
public:
    TModalDriver(std::wstring title, std::vector<TModalStep> steps)
        : Title(std::move(title)), Steps(std::move(steps)) {
        SetModalIdleStep([this](HWND window) { Step(window); });
    }
    ~TModalDriver() { SetModalIdleStep(nullptr); }
    TModalDriver(const TModalDriver&) = delete;
    TModalDriver& operator=(const TModalDriver&) = delete;

    // Whether the window it drove is gone, asked once the call that opened it has returned.
    bool Closed() const { return Opened && !IsWindow(Window) && !ShownWindowTitled(Title); }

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
        ADD_FAILURE() << "the window stays open after the last step";
        SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    }

    std::wstring Title;
    std::vector<TModalStep> Steps;
    HWND Window = nullptr;
};

// Every header and cell of a list view has its column's room, the columns the list's, and
// every row shows: nothing in the list needs it to scroll.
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
