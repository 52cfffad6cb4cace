#include "platform/win32/form/Pause.h"

#include "platform/win32/base/SystemLibrary.h"

#include <windows.h>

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

// The multimedia timer's resolution, from winmm.dll, taken from the system folder only.
// Without it the pause still keeps time, by spinning longer.
class TTimerResolution {
public:
    TTimerResolution()
        : FBegin(SystemFunction<TPeriod>(L"winmm.dll", "timeBeginPeriod")),
          FEnd(SystemFunction<TPeriod>(L"winmm.dll", "timeEndPeriod")) {}
    // True when the system tick is now 1 ms, until End.
    bool Begin() const { return FBegin && FEnd && FBegin(1) == 0; }
    void End() const { FEnd(1); }

private:
    using TPeriod = UINT(WINAPI*)(UINT);
    TPeriod FBegin, FEnd;
};

const TTimerResolution& TimerResolution() {
    static const TTimerResolution resolution;
    return resolution;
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
    // Rounded down: a tick-based wait ends up to a tick late, and the spin covers the rest.
    const DWORD milliseconds = static_cast<DWORD>(hundredNanoseconds / 10000);
    MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, 0, 0);
}

} // namespace

namespace {
// Timers wake late: Wine's waitable timer by about 0.6 ms, now and then by more, and a
// late wake would stretch the pause and, through the pacer, the whole animation. So the
// timer is asked to wake this long before the end, and the rest is waited out on the
// performance counter, which ends the pause within microseconds of its end. The price is
// up to this long of busy waiting per pause.
constexpr LONGLONG SpinMicroseconds = 1500;

// Holds the thread until the performance counter reaches `end`.
void SleepUntil(LONGLONG end) {
    const LONGLONG perSecond = TicksPerSecond();
    const LONGLONG spin = SpinMicroseconds * perSecond / 1000000;
    const HANDLE timer = HighResolutionTimer();
    // Without the timer, a 1 ms system tick for the length of the wait does nearly as well.
    const bool raised = !timer && TimerResolution().Begin();
    // A wake-up can also come early by the performance counter: sleep again while there is
    // more than the spin left.
    for (LONGLONG now = Ticks(); end - now > spin; now = Ticks()) {
        const LONGLONG left = std::min(end - now - spin, perSecond); // no overflow below
        Wait(timer, left * 10000000 / perSecond);
    }
    while (Ticks() < end) YieldProcessor();
    if (raised) TimerResolution().End();
}

LONGLONG TicksOf(int milliseconds, LONGLONG perSecond) {
    return (static_cast<LONGLONG>(milliseconds) * perSecond + 999) / 1000;
}

class TSystemPaceClock final : public TPaceClock {
public:
    long long Now() override { return Ticks(); }
    long long TicksPerSecond() override { return ::TicksPerSecond(); }
    void WaitUntil(long long end) override { SleepUntil(end); }
};
} // namespace

TPaceClock& SystemPaceClock() {
    static TSystemPaceClock clock;
    return clock;
}

void PreciseSleep(int milliseconds) {
    if (milliseconds <= 0) return;
    SleepUntil(Ticks() + TicksOf(milliseconds, TicksPerSecond()));
}

void TStepPacer::Step(int milliseconds) {
    if (milliseconds <= 0) return;
    const LONGLONG now = FClock.Now(), interval = TicksOf(milliseconds, FClock.TicksPerSecond());
    const bool onPace = FLastEnd != 0 && now < FLastEnd + interval;
    FClock.WaitUntil(onPace ? FLastEnd + interval : now + interval);
    FLastEnd = FClock.Now();
}
