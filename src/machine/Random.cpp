#include "machine/Random.h"

#include <cassert>
#include <chrono>

void TMersenneRandom::Randomize() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    Engine.seed(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

int32_t TMersenneRandom::Draw(int32_t n) {
    assert(n >= 1);
    const uint64_t range = static_cast<uint64_t>(n);
    // Largest multiple of n that fits in 2^32: values at or above it would favour low results.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
    uint64_t value;
    do {
        value = Engine();
    } while (value >= limit);
    return static_cast<int32_t>(value % range);
}
