#pragma once
// Pacing for animations. Sleep() on Windows rounds up to the system tick (15.6 ms by
// default), so Sleep(20) lasts about 31 ms and an animation runs at two thirds of its speed.

// Holds the calling thread for `milliseconds`: never less, and within microseconds of it (the
// last stretch is waited out on the performance counter). Window messages wait meanwhile.
void PreciseSleep(int milliseconds);

// Paces the steps of an animation: each pause ends `milliseconds` after the previous one
// ended, so the time a step spends drawing counts toward its pause and the steps keep an
// even beat. A pause that starts more than one interval after the previous one ended (a new
// animation, or a step that overran) waits its full length, so steps are never closer than
// `milliseconds`.
class TStepPacer {
public:
    void Step(int milliseconds);
    // Performance counter at the end of the last pause (0 before the first): where the beat is.
    long long LastEnd() const { return FLastEnd; }

private:
    long long FLastEnd = 0; // performance counter at the end of the last pause, 0 = none yet
};
