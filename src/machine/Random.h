#pragma once
// The program's one random generator. The spin, the deal and start-up all draw from the
// same source, which tests replace with fixed draws.
#include <cstdint>
#include <random>

class TRandom {
public:
    virtual ~TRandom() = default;
    // A uniformly distributed integer in 0..n-1; n must be at least 1.
    virtual int32_t Draw(int32_t n) = 0;
    // Seeds from the clock; done once per run at start-up. Fixed draws ignore it.
    virtual void Randomize() {}
};

// A uniformly distributed integer in 0..n-1 (n at least 1) from an engine of 32-bit outputs.
// A plain modulo would favour the low results whenever n does not divide 2^32: outputs at or
// above the largest multiple of n that fits are thrown away and drawn again.
template <typename Engine> uint32_t UniformBelow(Engine& engine, uint32_t n) {
    static_assert(Engine::min() == 0 && Engine::max() == 0xFFFFFFFFu,
                  "an engine of 32-bit outputs");
    const uint64_t span = uint64_t{1} << 32;
    const uint64_t limit = span - span % n;
    uint64_t value;
    do {
        value = engine();
    } while (value >= limit);
    return static_cast<uint32_t>(value % n);
}

// Mersenne Twister with rejection sampling, so every draw is exactly uniform.
class TMersenneRandom : public TRandom {
public:
    explicit TMersenneRandom(uint32_t seed = 5489u) : Engine(seed) {}
    void Randomize() override;
    int32_t Draw(int32_t n) override;

private:
    std::mt19937 Engine;
};
