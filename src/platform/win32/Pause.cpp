#include "platform/win32/Pause.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// A high-resolution waitable timer (Windows 10 1803 and later) wakes within about half a
// millisecond; older systems refuse the flag and get nullptr.
HANDLE HighResolutionTimer() {
    static const HANDLE timer = CreateWaitableTimerExW(
        nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    return timer;
}

LONGLONG Ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

LONGLONG TicksPerSecond() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

// Waits without handling messages. The message-aware wait lets Wine hand what was drawn to
// the X server first, so an animation's frames show up under Wine as they do on Windows.
void Wait(HANDLE timer, LONGLONG hundredNanoseconds) {
    if (timer) {
        LARGE_INTEGER due;
        due.QuadPart = -hundredNanoseconds; // negative: relative to now
        if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, 0, 0);
            return;
        }
    }
    const DWORD milliseconds = static_cast<DWORD>((hundredNanoseconds + 9999) / 10000);
    MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, 0, 0);
}

} // namespace

namespace {
// Holds the thread until the performance counter reaches `end`.
void SleepUntil(LONGLONG end) {
    const LONGLONG perSecond = TicksPerSecond();
    const HANDLE timer = HighResolutionTimer();
    // Without the timer, a 1 ms system tick for the length of the wait does nearly as well.
    const bool raised = !timer && timeBeginPeriod(1) == TIMERR_NOERROR;
    // A wake-up can come a little early by the performance counter: wait out the rest.
    for (LONGLONG now = Ticks(); now < end; now = Ticks()) {
        const LONGLONG left = std::min(end - now, perSecond); // a second at most: no overflow
        Wait(timer, (left * 10000000 + perSecond - 1) / perSecond);
    }
    if (raised) timeEndPeriod(1);
}

LONGLONG TicksOf(int milliseconds) {
    return (static_cast<LONGLONG>(milliseconds) * TicksPerSecond() + 999) / 1000;
}
} // namespace

void PreciseSleep(int milliseconds) {
    if (milliseconds <= 0) return;
    SleepUntil(Ticks() + TicksOf(milliseconds));
}

void TStepPacer::Step(int milliseconds) {
    if (milliseconds <= 0) return;
    const LONGLONG now = Ticks(), interval = TicksOf(milliseconds);
    const bool onPace = FLastEnd != 0 && now < FLastEnd + interval;
    SleepUntil(onPace ? FLastEnd + interval : now + interval);
    FLastEnd = Ticks();
}
