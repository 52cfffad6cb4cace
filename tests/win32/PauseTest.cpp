// The reel animation's beat, against a clock the test turns by hand.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/form/Pause.h"

namespace {
constexpr long long PerMillisecond = 10000; // the performance counter's usual 10 MHz

class TFakeClock final : public TPaceClock {
public:
    long long Now() override { return Ticks; }
    long long TicksPerSecond() override { return 1000 * PerMillisecond; }
    void WaitUntil(long long end) override {
        if (end > Ticks) Ticks = end;
        Ticks += LateWake;
    }
    long long Ticks = 5000 * PerMillisecond;
    long long LateWake = 0;
};

struct PaceCase {
    const char* Name;
    std::vector<int> Drawing; // milliseconds each step spends drawing before its pause
    int LateWake;             // milliseconds each wake comes after the time asked for
    std::vector<int> Gaps;    // milliseconds from one pause's end to the next's
};
void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << c.Name;
}

class StepPacer : public testing::TestWithParam<PaceCase> {};

TEST_P(StepPacer, NeverShorterAndKeepsTheBeat) {
    const PaceCase& c = GetParam();
    TFakeClock clock;
    clock.LateWake = c.LateWake * PerMillisecond;
    TStepPacer pacer(clock);
    long long previous = clock.Ticks; // the first pause counts from the first step's start
    for (size_t step = 0; step < c.Drawing.size(); ++step) {
        clock.Ticks += c.Drawing[step] * PerMillisecond;
        pacer.Step(20);
        EXPECT_EQ(pacer.LastEnd(), clock.Ticks) << "step " << step;
        EXPECT_EQ(pacer.LastEnd() - previous, c.Gaps[step] * PerMillisecond) << "step " << step;
        previous = pacer.LastEnd();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepPacer,
    testing::Values(
        // Drawing inside the beat counts toward the pause: the ends stay 20 ms apart.
        PaceCase{"DrawingWithinTheBeat", {0, 5, 12, 19}, 0, {20, 20, 20, 20}},
        // A step that overran, or ended exactly on the beat, still gets its whole pause.
        PaceCase{"AnOverrunWaitsTheWholePause", {0, 30, 5, 20}, 0, {20, 50, 20, 40}},
        // A late wake moves the beat, and the next pause keeps to it from there.
        PaceCase{"ALateWakeMovesTheBeat", {0, 5, 5}, 1, {21, 21, 21}}),
    [](const auto& info) { return std::string(info.param.Name); });
} // namespace
