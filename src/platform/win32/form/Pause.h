#pragma once
// Pacing for animations. Sleep() on Windows rounds up to the system tick (15.6 ms by
// default), so Sleep(20) lasts about 31 ms and an animation runs at two thirds of its speed.

// Holds the calling thread for `milliseconds`: never less, and within microseconds of it (the
// last stretch is waited out on the performance counter). Window messages wait meanwhile.
void PreciseSleep(int milliseconds);

// The time a pacer keeps: the performance counter and PreciseSleep's wait, unless a test
// gives another.
class TPaceClock {
public:
    virtual ~TPaceClock() = default;
    virtual long long Now() = 0; // in ticks
    virtual long long TicksPerSecond() = 0;
    // Holds the thread until Now() reaches `end`.
    virtual void WaitUntil(long long end) = 0;
};
TPaceClock& SystemPaceClock();

// Paces the steps of an animation: each pause ends `milliseconds` after the previous one
// ended, so the time a step spends drawing counts toward its pause and the steps keep an
// even beat. A pause that starts more than one interval after the previous one ended (a new
// animation, or a step that overran) waits its full length, so steps are never closer than
// `milliseconds`.
class TStepPacer {
public:
    explicit TStepPacer(TPaceClock& clock = SystemPaceClock()) : FClock(clock) {}
    void Step(int milliseconds);
    // Performance counter at the end of the last pause (0 before the first): where the beat is.
    long long LastEnd() const { return FLastEnd; }

private:
    TPaceClock& FClock;
    long long FLastEnd = 0; // performance counter at the end of the last pause, 0 = none yet
};
