#include "platform/win32/form/RunningCopy.h"

#include "platform/win32/base/Text.h"
#include "platform/win32/form/FormWindow.h"

const wchar_t RunningCopyName[] = L"Local\\Tarvel.RunningCopy";

TRunningCopy::TRunningCopy()
    : FMutex(CreateMutexW(nullptr, FALSE, RunningCopyName)), FError(GetLastError()) {
    if (!FMutex.Valid())
        FStanding = TCopyStanding::Unknown;
    else
        FStanding = FError == ERROR_ALREADY_EXISTS ? TCopyStanding::Second : TCopyStanding::First;
}

namespace {
// A visible window of the thread that owns `window`: the box in which the running copy
// reports an error while its own window is still hidden.
HWND VisibleWindowOfItsThread(HWND window) {
    HWND found = nullptr;
    EnumThreadWindows(
        GetWindowThreadProcessId(window, nullptr),
        [](HWND candidate, LPARAM data) -> BOOL {
            if (!IsWindowVisible(candidate)) return TRUE;
            *reinterpret_cast<HWND*>(data) = candidate;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}
} // namespace

bool BringRunningCopyForward(const std::wstring& caption, DWORD firstSign, DWORD patience) {
    // The other copy makes its window hidden, loads the state and then shows it; between
    // its start and then the window is missing or not yet visible, or a message about the
    // stored state waits for the player.
    const DWORD start = GetTickCount();
    bool seen = false;
    for (;;) {
        const HWND window = FindWindowW(FormWindowClass, caption.c_str());
        seen = seen || window;
        if (window && IsWindowVisible(window)) {
            // Asynchronous: a copy busy turning its reels must not hold this one up.
            if (IsIconic(window)) ShowWindowAsync(window, SW_RESTORE);
            SetForegroundWindow(window);
            return true;
        }
        if (window) {
            if (const HWND box = VisibleWindowOfItsThread(window)) {
                SetForegroundWindow(box);
                return true;
            }
        }
        const DWORD waited = GetTickCount() - start;
        if (waited >= patience || (!seen && waited >= firstSign)) return false;
        Sleep(50);
    }
}

std::string NotStartedText(const TRunningCopy& copy) {
    const std::string name = "\"" + Narrow(RunningCopyName) + "\"";
    const std::string why =
        copy.Standing() == TCopyStanding::Unknown
            ? "The game cannot make sure that no other copy of it runs: the name " + name +
                  " it marks its running copy with is taken by something else (system error " +
                  std::to_string(copy.Error()) + ")."
            : "The name " + name +
                  " that marks a running copy of the game is held, but no window of the game "
                  "answers: another program holds it.";
    return why + "\n\nThe game does not start, so that two copies never store the same money "
                 "over each other. Close the program that holds the name (or sign out and in "
                 "again) and start the game again.";
}
