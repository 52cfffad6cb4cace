// The form window's input from the mouse and the buttons, the focus kept across activation,
// and what input does during an animation. The keyboard is in FormKeyboard.cpp.
#include <windows.h>

#include <windowsx.h>

#include "platform/win32/access/OleLibrary.h"
#include "platform/win32/form/FormWindow.h"
#include "platform/win32/form/KeyMessage.h"

// Every button's click goes back to its own control: no table of control ids. A button that
// reports its focus (BS_NOTIFY) reports the second click of a double click as such: it is a
// click all the same.
LRESULT TFormWindow::OnCommand(HWND child, UINT code) {
    TControl* control = ControlOf(child);
    if (!control) return 0;
    if (code == BN_CLICKED || code == BN_DOUBLECLICKED)
        control->Click();
    else if (code == BN_SETFOCUS)
        FocusReported(*control);
    return 0;
}

LRESULT TFormWindow::OnMouseDown(LPARAM point) {
    FPressed = PaintedControlAt(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    SetCapture(Handle());
    return 0;
}

// A click is a press and a release on the same control, the topmost one under the mouse.
// Only images answer it; a label takes the click and, with no OnClick, does nothing.
LRESULT TFormWindow::OnMouseUp(LPARAM point) {
    TControl* pressed = FPressed;
    FPressed = nullptr;
    if (GetCapture() == Handle()) ReleaseCapture();
    if (!pressed || pressed != PaintedControlAt(GET_X_LPARAM(point), GET_Y_LPARAM(point))) return 0;
    pressed->Click();
    return 0;
}

LRESULT TFormWindow::OnSetCursor(HWND over, UINT hitTest, LPARAM lParam) {
    const TControl* control = nullptr;
    if (hitTest == HTCLIENT && over == Handle()) {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(Handle(), &cursor);
        control = PaintedControlAt(cursor.x, cursor.y);
    } else if (hitTest == HTCLIENT) {
        control = ControlOf(over);
    }
    if (control && control->Cursor == TCursor::HandPoint) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return DefWindowProcW(Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(over), lParam);
}

LRESULT TFormWindow::OnActivate(WPARAM state) {
    if (LOWORD(state) == WA_INACTIVE)
        RememberFocus();
    else if (!HIWORD(state)) // not while minimised
        RestoreFocus();
    return 0;
}

// A reader's call is judged when it comes, as a click is: during the reels' turn the door
// refuses it at once.
bool TFormWindow::Pause(int milliseconds) {
    FPacer.Step(milliseconds);
    if (AccessibleMade()) Ole::ServeCalls();
    return !TakeAnimationInput();
}

// Keys and clicks that came during an animation are not kept for after it: a Space or Enter
// queued behind the one that started a spin would start another, paid one. A new press of
// Space or Enter, or a mouse button going down, asks for the end of the animation and does
// nothing else. The rest (releases, other keys, repeats of a held key) is dropped.
bool TFormWindow::TakeAnimationInput() {
    bool hurry = false;
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        if (message.message == WM_KEYDOWN && !IsRepeat(message) &&
            (message.wParam == VK_SPACE || message.wParam == VK_RETURN))
            hurry = true;
    }
    while (PeekMessageW(&message, nullptr, WM_LBUTTONDOWN, WM_MOUSELAST, PM_REMOVE))
        if (message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONDBLCLK ||
            message.message == WM_RBUTTONDOWN || message.message == WM_MBUTTONDOWN)
            hurry = true;
    return hurry;
}
