#include "platform/win32/RunningCopy.h"

#include "platform/win32/FormWindow.h"

namespace {
// "Local\": one name per session. A standard user cannot see other sessions' names, and
// the state a copy keeps (the per-user temporary folder, the per-user key when the
// machine-wide one is refused) belongs to the user who runs it.
const wchar_t RunningCopyName[] = L"Local\\Tarvel.RunningCopy";
} // namespace

TRunningCopy::TRunningCopy()
    : FMutex(CreateMutexW(nullptr, FALSE, RunningCopyName)),
      FFirst(!FMutex || GetLastError() != ERROR_ALREADY_EXISTS) {}

TRunningCopy::~TRunningCopy() {
    if (FMutex) CloseHandle(FMutex);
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

bool BringRunningCopyForward(const std::wstring& caption, DWORD patience) {
    // The other copy makes its window hidden, loads the state and then shows it; between
    // its start and then the window is missing or not yet visible, or a message about the
    // stored state waits for the player.
    const DWORD start = GetTickCount();
    for (;;) {
        const HWND window = FindWindowW(FormWindowClass, caption.c_str());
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
        if (GetTickCount() - start >= patience) return false;
        Sleep(50);
    }
}
