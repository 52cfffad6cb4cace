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

// Mersenne Twister with rejection sampling, so every draw is exactly uniform.
class TMersenneRandom : public TRandom {
public:
    explicit TMersenneRandom(uint32_t seed = 5489u) : Engine(seed) {}
    void Randomize() override;
    int32_t Draw(int32_t n) override;

private:
    std::mt19937 Engine;
};
