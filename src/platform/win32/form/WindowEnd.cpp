#include "platform/win32/form/WindowEnd.h"

#include <algorithm>
#include <vector>

namespace {
// This thread's windows the system has named for destruction, as long as they may still be
// there: those gone are let go when the next is named, and a window made under the number of
// one gone is not ending.
thread_local std::vector<HWND> Named;

LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_DESTROYWND) {
        Named.erase(
            std::remove_if(Named.begin(), Named.end(), [](HWND named) { return !IsWindow(named); }),
            Named.end());
        if (std::find(Named.begin(), Named.end(), window) == Named.end()) Named.push_back(window);
    } else if (code == HCBT_CREATEWND) {
        Named.erase(std::remove(Named.begin(), Named.end(), window), Named.end());
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

TEndWatch::TEndWatch() : FHook(SetWindowsHookExW(WH_CBT, Watch, nullptr, GetCurrentThreadId())) {}

bool TEndWatch::Ending(HWND window) {
    return window && std::find(Named.begin(), Named.end(), window) != Named.end();
}
