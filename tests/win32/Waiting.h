#pragma once
// Waiting on another thread or process. A busy machine stretches every step of theirs, so a
// test waits for the thing itself (a window shown, a file changed, a process ended) and gives
// up only at one bound that nothing but a hang reaches.
#include <windows.h>

constexpr DWORD HangBound = 120000; // milliseconds

// Looks at `done` until it holds, `poll` milliseconds apart; gives up at HangBound, or at once
// when `stopOn` (a process, say) is signalled. The last answer of `done`.
template <typename TDone> bool WaitUntil(TDone done, HANDLE stopOn = nullptr, DWORD poll = 20) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (done()) return true;
        if (GetTickCount64() - start >= HangBound) return false;
        if (!stopOn)
            Sleep(poll);
        else if (WaitForSingleObject(stopOn, poll) == WAIT_OBJECT_0)
            return done();
    }
}
