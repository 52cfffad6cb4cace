#include "machine/Spin.h"

#include "machine/Reels.h"

TReelSteps DrawSteps(TRandom& random) {
    // Drawn one after another: the order of the draws is part of the rule.
    const int32_t r1 = random.Draw(50);
    const int32_t r2 = random.Draw(30);
    const int32_t r3 = random.Draw(15);
    return {LeastSteps[0] + r1, LeastSteps[1] + r1 + r2, LeastSteps[2] + r1 + r2 + r3};
}

int32_t StopAfter(int32_t stop, int32_t steps) {
    for (int32_t i = 0; i < steps; ++i) stop = stop <= 1 ? StripLength : stop - 1;
    return stop;
}
