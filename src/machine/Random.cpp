/*
 * Seeds a Mersenne Twister from the system clock and draws bounded integers from it through
 * UniformBelow.
 */
#include "machine/Random.h"

#include <cassert>
#include <chrono>

void TMersenneRandom::Randomize() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    // Mixes the high half in, as the seed keeps 32 bits.
    Engine.seed(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

int32_t TMersenneRandom::Draw(int32_t n) {
    assert(n >= 1);
    return static_cast<int32_t>(UniformBelow(Engine, static_cast<uint32_t>(n)));
}
