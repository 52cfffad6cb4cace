#pragma once
// Keyboard and mouse input as the user gives it: posted to the thread's queue, then delivered
// through the same steps as the program's message loop; and messages as another program sends
// them.
#include <windows.h>

#include "Waiting.h"
#include "platform/win32/base/KernelHandles.h"
#include "platform/win32/form/Application.h"
#include "platform/win32/form/FormWindow.h"

// A key pressed and released (repeat count 1) on the focused window, or on the form when
// nothing has the focus, with Shift held or not.
inline void PressKey(TFormWindow& window, UINT key, bool shift = false) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    const HWND target = GetFocus() ? GetFocus() : window.Handle();
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    ProcessPendingMessages(window);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

// A button pressed as the mouse presses it: BM_CLICK makes the button itself send WM_COMMAND
// (BN_CLICKED) to the form.
inline void PressButton(TFormWindow& window, const TControl& button) {
    SendMessageW(window.HandleOf(button), BM_CLICK, 0, 0);
    ProcessPendingMessages(window);
}

// The left mouse button pressed at (downX, downY) of the form's client area and released at
// (upX, upY).
inline void DragClick(TFormWindow& window, int downX, int downY, int upX, int upY) {
    PostMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(downX, downY));
    PostMessageW(window.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(upX, upY));
    ProcessPendingMessages(window);
}

inline void ClickAt(TFormWindow& window, int x, int y) {
    DragClick(window, x, y, x, y);
}

// Sends a message from a thread of its own, as another program would, and returns once it was
// handled: this thread answers it meanwhile, and nothing posted is taken from its queue.
inline void SendFromAnotherThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    struct TSend {
        HWND Window;
        UINT Message;
        WPARAM W;
        LPARAM L;
    } send{window, message, wParam, lParam};
    const TKernelHandle thread(CreateThread(
        nullptr, 0,
        [](void* data) -> DWORD {
            const auto* s = static_cast<const TSend*>(data);
            SendMessageW(s->Window, s->Message, s->W, s->L);
            return 0;
        },
        &send, 0, nullptr));
    HANDLE handle = thread.Get();
    MSG answered;
    while (MsgWaitForMultipleObjects(1, &handle, FALSE, HangBound, QS_SENDMESSAGE) ==
           WAIT_OBJECT_0 + 1)
        PeekMessageW(&answered, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}
