/*
 * Pumps the thread's messages for a modal window until the caller's flag, reread each round
 * through its reference, turns true, running the optional shared step whenever the queue is empty.
 */
#include "platform/win32/dialogs/ModalLoop.h"

#include <utility>

namespace {
std::function<void(HWND)>& IdleStep() {
    static std::function<void(HWND)> step;
    return step;
}
} // namespace

void SetModalIdleStep(std::function<void(HWND window)> step) {
    IdleStep() = std::move(step);
}

void RunModalLoop(HWND window, const bool& done, const std::function<bool(MSG&)>& own) {
    MSG message{};
    while (!done) {
        if (IdleStep() && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            IdleStep()(window);
            continue; // the step may have ended the window, or posted what it does
        }
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // GetMessageW has taken the WM_QUIT off the queue, so it is posted again with its exit
            // code; otherwise the outer loop would wait on.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) break;
        if (own(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
