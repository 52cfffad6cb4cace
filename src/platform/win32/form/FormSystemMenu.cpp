// Items the program adds to the form window's system menu.
#include "platform/win32/base/Text.h"
#include "platform/win32/form/FormWindow.h"

namespace {
// The system keeps the low four bits of a system command for itself and numbers its own
// commands from 0xF000, so ours run from here in steps of 16.
constexpr UINT FirstItem = 0x0100;
constexpr UINT ItemStep = 0x10;

UINT ItemId(size_t index) {
    return FirstItem + ItemStep * static_cast<UINT>(index);
}
} // namespace

bool TFormWindow::AddSystemMenuItem(const std::string& text, std::function<void()> chosen,
                                    TShortcut key, std::function<bool()> checked) {
    const HMENU menu = GetSystemMenu(Handle(), FALSE); // owned by the window
    if (!menu) return false;
    if (FSystemItems.empty() && !AppendMenuW(menu, MF_SEPARATOR, 0, nullptr)) return false;
    // A menu shows what follows a tab as the item's key, right-aligned, as "Close" shows Alt+F4.
    const std::string shown = key.Key ? text + "\t" + ShortcutText(key) : text;
    if (!AppendMenuW(menu, MF_STRING, ItemId(FSystemItems.size()), Widen(shown).c_str()))
        return false;
    FSystemItems.push_back({std::move(chosen), key, std::move(checked)});
    ShowSystemChecks();
    return true;
}

// The marks follow what the items show, read again rather than kept here a second time.
void TFormWindow::ShowSystemChecks() {
    const HMENU menu = GetSystemMenu(Handle(), FALSE);
    if (!menu) return;
    for (size_t i = 0; i < FSystemItems.size(); ++i)
        if (FSystemItems[i].Checked)
            CheckMenuItem(menu, ItemId(i),
                          MF_BYCOMMAND | (FSystemItems[i].Checked() ? MF_CHECKED : MF_UNCHECKED));
}

// Chosen through the same message as with the mouse, so that it is refused where the menu's
// choice would be (inside another event). Nothing while the window takes no input.
bool TFormWindow::ChooseSystemItemLater(const TShortcut& pressed) {
    if (!Handle() || !IsWindowEnabled(Handle())) return false;
    for (size_t i = 0; i < FSystemItems.size(); ++i)
        if (FSystemItems[i].Key.Key && FSystemItems[i].Key == pressed)
            return PostMessageW(Handle(), WM_SYSCOMMAND, ItemId(i), 0) != FALSE;
    return false;
}

LRESULT TFormWindow::OnSysCommand(WPARAM command, LPARAM lParam) {
    const UINT id = static_cast<UINT>(command) & 0xFFF0;
    if (id >= FirstItem && (id - FirstItem) / ItemStep < FSystemItems.size()) {
        // An event like a click: never inside another (a spin, an error box).
        FForm.RunEvent(FSystemItems[(id - FirstItem) / ItemStep].Chosen);
        ShowSystemChecks();
        return 0;
    }
    return DefWindowProcW(Handle(), WM_SYSCOMMAND, command, lParam);
}
