#pragma once
// Drives a modal window of the game from inside its own loop, as a user would: one step each
// time the loop has handled all that came, so that what a step posts is handled before the
// next; and closes the window should the steps fail to. With what such a test measures of the
// window.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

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
