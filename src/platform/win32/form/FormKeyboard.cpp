// Keyboard focus of a form window. Buttons take the focus in TabOrder, as the form was laid
// out; the dialog manager (IsDialogMessage) would follow the windows' stacking instead.
#include <algorithm>

#include "platform/win32/form/FormWindow.h"
#include "platform/win32/form/KeyMessage.h"

std::vector<TControl*> TFormWindow::ButtonsInTabOrder(bool visibleOnly) const {
    std::vector<TControl*> buttons;
    for (const auto& control : FForm.Controls())
        if (control->IsTabStop() && (control->Visible() || !visibleOnly))
            buttons.push_back(control.get());
    std::stable_sort(buttons.begin(), buttons.end(), [](const TControl* a, const TControl* b) {
        return a->TabOrder < b->TabOrder;
    });
    return buttons;
}

namespace {
// The character of a digit key, of the main block or of the number pad; 0 for other keys.
char DigitOf(WPARAM key) {
    if (key >= '0' && key <= '9') return static_cast<char>(key);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<char>('0' + (key - VK_NUMPAD0));
    return 0;
}
} // namespace

bool TFormWindow::PreTranslate(const MSG& message) {
    if (!Handle() || message.message != WM_KEYDOWN) return false;
    if (message.hwnd != Handle() && !ControlOf(message.hwnd)) return false;
    const bool held = IsRepeat(message);
    const bool modified = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0;
    if (const char digit = DigitOf(message.wParam); digit && !modified && FForm.OnKey) {
        if (held) return false;
        if (TControl* pressed = FForm.OnKey(digit)) {
            pressed->Click(); // through the same door as the mouse
            return true;
        }
    }
    if (!held && PressShortcut(message)) return true;
    if (message.wParam == VK_TAB) {
        if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
        MoveFocus(GetKeyState(VK_SHIFT) >= 0);
        return true;
    }
    if (message.wParam != VK_RETURN) return false;
    TControl* focused = ControlOf(message.hwnd);
    if (!focused || !focused->IsTabStop()) return false;
    // One press is one click, as with the mouse or Space.
    if (!IsRepeat(message)) focused->Click();
    return true;
}

void TFormWindow::MoveFocus(bool forward) {
    const std::vector<TControl*> buttons = ButtonsInTabOrder(true);
    if (buttons.empty()) return;
    const size_t count = buttons.size();
    const auto current = std::find(buttons.begin(), buttons.end(), ControlOf(GetFocus()));
    size_t next = forward ? 0 : count - 1; // from outside the buttons: the first or the last
    if (current != buttons.end()) {
        const size_t at = static_cast<size_t>(current - buttons.begin());
        next = forward ? (at + 1) % count : (at + count - 1) % count;
    }
    SetFocus(HandleOf(*buttons[next]));
    FAwaitingNextStep = false;
    // Keyboard use: from now on the focused button shows its focus rectangle.
    SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

// The focused button is about to be hidden: the focus goes to the button that offers the next
// step, or waits on the form itself until one shows. A form that names no such buttons passes
// the focus on to the next visible button in TabOrder. Either way the keys keep working.
void TFormWindow::FocusAfterHiding(const TControl& hidden) {
    if (FocusNextStep(&hidden)) return;
    const std::vector<TControl*> buttons = ButtonsInTabOrder(false);
    const auto at = std::find(buttons.begin(), buttons.end(), &hidden);
    if (at != buttons.end()) {
        const size_t start = static_cast<size_t>(at - buttons.begin()), count = buttons.size();
        for (size_t step = 1; step < count; ++step) {
            const TControl* candidate = buttons[(start + step) % count];
            if (!candidate->Visible()) continue;
            SetFocus(HandleOf(*candidate));
            return;
        }
    }
    SetFocus(Handle());
}

bool TFormWindow::FocusNextStep(const TControl* leaving) {
    if (FForm.NextStepButtons.empty()) return false;
    for (const TButton* button : FForm.NextStepButtons)
        if (button != leaving && button->Visible() && HandleOf(*button)) {
            SetFocus(HandleOf(*button));
            return true;
        }
    SetFocus(Handle());
    FAwaitingNextStep = true;
    return true;
}

// A button was shown while the focus waits for the next step on the form.
void TFormWindow::FocusIfNextStep(const TControl& shown) {
    const auto& steps = FForm.NextStepButtons;
    if (!FAwaitingNextStep || GetFocus() != Handle() ||
        std::find(steps.begin(), steps.end(), &shown) == steps.end())
        return;
    FAwaitingNextStep = false;
    SetFocus(HandleOf(shown));
}

void TFormWindow::RememberFocus() {
    const HWND focused = GetFocus();
    if (ControlOf(focused)) FLastFocus = focused;
}

// Coming back to the window, the user finds the focus where it was; the first time, on the
// button that offers the next step (or the first button in TabOrder, on a form without them).
void TFormWindow::RestoreFocus() {
    if (FLastFocus && IsWindowVisible(FLastFocus)) {
        SetFocus(FLastFocus);
        return;
    }
    if (FocusNextStep(nullptr)) return;
    const std::vector<TControl*> buttons = ButtonsInTabOrder(true);
    SetFocus(buttons.empty() ? Handle() : HandleOf(*buttons.front()));
}
