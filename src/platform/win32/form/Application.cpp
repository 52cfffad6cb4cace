/*
 * Builds the window for a form, pumps the thread's messages through it and returns the exit code.
 * The main loop and the draining of pending messages both hand each message to DeliverMessage, so
 * keys are treated the same in either.
 */
#include "platform/win32/form/Application.h"

#include <exception>
#include <optional>

#include "platform/win32/form/FormWindow.h"

void DeliverMessage(TFormWindow& window, MSG& message) {
    if (window.PreTranslate(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void ProcessPendingMessages(TFormWindow& window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Returns at once after posting the quit again: peeking on would find it again and
            // never end.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        DeliverMessage(window, message);
    }
}

int RunApplication(TForm& form, HINSTANCE instance, int showCommand,
                   const std::function<void(TFormWindow&)>& furnish, TPaceClock& pace) {
    // Empty until the constructor succeeds, so that a failure is caught below while the window
    // still outlives the try block.
    std::optional<TFormWindow> window;
    try {
        window.emplace(form, instance, pace);
    } catch (const std::exception& error) {
        ShowErrorBox(nullptr, error.what(), form.Caption);
        return 1;
    }
    window->QuitOnDestroy(true);
    if (furnish) furnish(*window);
    form.DoCreate(); // sets captions and visibility before anyone sees the window
    window->ShowCentred(showCommand);
    MSG message{};
    int result = 0;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            result = static_cast<int>(message.wParam);
            break;
        }
        if (got == -1) {
            result = 1;
            break;
        }
        DeliverMessage(*window, message);
    }
    window->Destroy(); // the loop may end another way
    form.DoDestroy();
    return result;
}
