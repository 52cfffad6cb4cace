// Items the program adds to the form window's system menu.
#include "platform/win32/FormWindow.h"
#include "platform/win32/Text.h"

namespace {
// The system keeps the low four bits of a system command for itself and numbers its own
// commands from 0xF000, so ours run from here in steps of 16.
constexpr UINT FirstItem = 0x0100;
constexpr UINT ItemStep = 0x10;
} // namespace

bool TFormWindow::AddSystemMenuItem(const std::string& text, std::function<void()> chosen) {
    const HMENU menu = GetSystemMenu(FHandle, FALSE); // owned by the window
    if (!menu) return false;
    if (FSystemItems.empty() && !AppendMenuW(menu, MF_SEPARATOR, 0, nullptr)) return false;
    const UINT id = FirstItem + ItemStep * static_cast<UINT>(FSystemItems.size());
    if (!AppendMenuW(menu, MF_STRING, id, Widen(text).c_str())) return false;
    FSystemItems.push_back(std::move(chosen));
    return true;
}

LRESULT TFormWindow::OnSysCommand(WPARAM command, LPARAM lParam) {
    const UINT id = static_cast<UINT>(command) & 0xFFF0;
    if (id >= FirstItem && (id - FirstItem) / ItemStep < FSystemItems.size()) {
        // An event like a click: never inside another (a spin, an error box).
        FForm.RunEvent(FSystemItems[(id - FirstItem) / ItemStep]);
        return 0;
    }
    return DefWindowProcW(FHandle, WM_SYSCOMMAND, command, lParam);
}
