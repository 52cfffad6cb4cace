// What a form window tells a screen reader: the objects it answers WM_GETOBJECT with, the
// events that report a change or the focus, and the keys that press a control the way a
// mouse click does.
#include <algorithm>

#include "platform/win32/access/Accessible.h"
#include "platform/win32/form/FormWindow.h"

namespace {
// The character of a key for a shortcut: a digit of the main block or of the number pad (with
// Shift the pad's keys move the caret, not type digits), a letter, or the digit of F1 to F9;
// 0 for any other key.
char ShortcutKey(WPARAM key, bool shift) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return static_cast<char>(key);
    if (!shift && key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return static_cast<char>('0' + (key - VK_NUMPAD0));
    if (key >= VK_F1 && key <= VK_F9) return static_cast<char>('1' + (key - VK_F1));
    return 0;
}
} // namespace

LRESULT TFormWindow::OnGetObject(WPARAM flags, LPARAM id) {
    const auto object = static_cast<DWORD>(id);
    const bool client = object == static_cast<DWORD>(OBJID_CLIENT);
    const bool alert = object == static_cast<DWORD>(OBJID_ALERT) && FAnnounced;
    if ((client || alert) && !FOle) FOle.emplace();
    if (client) {
        // Every request its own object. The system's marshalling hands every reader of one
        // object the same list of its children, whose place they would move for each other
        // while they read at once. Those no reader holds any more are let go first.
        FClients.erase(std::remove_if(FClients.begin(), FClients.end(),
                                      [](const THandedAccessible& object) {
                                          return !object.Get()->HeldByReaders();
                                      }),
                       FClients.end());
        FClients.emplace_back(new TAccessible(*this, TAccessibleKind::Client));
        if (const LRESULT result = AccessibleResult(flags, FClients.back().Get())) return result;
    }
    if (alert) {
        if (!FAlert.Valid()) {
            FAlert.Reset(new TAccessible(*this, TAccessibleKind::Alert));
            FAlert.Get()->SetText(FAnnouncement);
        }
        if (const LRESULT result = AccessibleResult(flags, FAlert.Get())) return result;
    }
    return DefWindowProcW(Handle(), WM_GETOBJECT, flags, id);
}

void TFormWindow::AccessChangeLater() {
    if (FAccessPending || !Handle()) return;
    FAccessPending = PostMessageW(Handle(), WM_ACCESS_CHANGED, 0, 0) != FALSE;
}

void TFormWindow::Announce(const std::string& text) {
    FAnnouncement = text;
    FAnnouncementNew = true;
    AccessChangeLater();
}

// Each item whose name or value changed raises its event; a list that gained, lost or
// reordered items says so once; then the announcement, if one came. Items are named by their
// ids, which stay theirs whatever else the list holds.
LRESULT TFormWindow::OnAccessChanged() {
    FAccessPending = false;
    const std::vector<TAccessItem> items = FForm.AccessItems();
    std::vector<TSpokenItem> now;
    bool reordered = items.size() != FSpoken.size();
    for (size_t i = 0; i < items.size(); ++i) {
        const TAccessItem& item = items[i];
        now.push_back({item.Id, item.Name, item.Value});
        reordered = reordered || FSpoken[i].Id != item.Id; // same sizes until reordered
        const auto before =
            std::find_if(FSpoken.begin(), FSpoken.end(),
                         [&item](const TSpokenItem& old) { return old.Id == item.Id; });
        if (before == FSpoken.end()) continue;
        if (before->Name != item.Name)
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, item.Id);
        if (before->Value != item.Value)
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Handle(), OBJID_CLIENT, item.Id);
    }
    FSpoken = std::move(now);
    if (reordered) NotifyWinEvent(EVENT_OBJECT_REORDER, Handle(), OBJID_CLIENT, CHILDID_SELF);
    if (FAnnouncementNew) {
        FAnnouncementNew = false;
        FAnnounced = true;
        if (FAlert.Valid())
            FAlert.Get()->SetText(FAnnouncement); // else made with it when a reader asks
        NotifyWinEvent(EVENT_SYSTEM_ALERT, Handle(), OBJID_ALERT, CHILDID_SELF);
    }
    return 0;
}

// The system names the button's own window in its focus event, which knows nothing of the
// game's key for it; this event names the item the window lists for the button.
void TFormWindow::FocusReported(const TControl& button) {
    if (const long id = FForm.AccessId(button); id && button.Visible())
        NotifyWinEvent(EVENT_OBJECT_FOCUS, Handle(), OBJID_CLIENT, id);
}

void TFormWindow::ReleaseAccessible() {
    FClients.clear();
    FAlert.Reset();
}

// A button's click arrives as the button itself reports a mouse click, a card's as a press
// and release of the left mouse button over its middle: whatever checks a click checks
// these too. Nothing while the window does not take input (a message box is up).
bool TFormWindow::PressLater(const TControl& control) {
    if (!Handle() || !IsWindowEnabled(Handle()) || !control.Visible()) return false;
    if (control.IsWindowed()) {
        const HWND child = HandleOf(control);
        return child &&
               PostMessageW(Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), BN_CLICKED),
                            reinterpret_cast<LPARAM>(child));
    }
    const TRect& box = control.BoundsRect();
    const LPARAM middle = MAKELPARAM((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    return PostMessageW(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, middle) &&
           PostMessageW(Handle(), WM_LBUTTONUP, 0, middle);
}

bool TFormWindow::PressShortcut(const MSG& message) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    const bool function = message.wParam >= VK_F1 && message.wParam <= VK_F9;
    const TShortcut pressed{ShortcutKey(message.wParam, shift), ctrl, shift, function};
    if (!pressed.Key || GetKeyState(VK_MENU) < 0) return false;
    for (const auto& control : FForm.Controls())
        if (control->IsTabStop() && control->Visible() && control->Shortcut == pressed) {
            PressLater(*control);
            return true;
        }
    return ChooseSystemItemLater(pressed);
}
