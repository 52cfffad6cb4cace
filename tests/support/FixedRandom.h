#pragma once
// Replays a fixed list of draws so a test decides every random outcome.
#include <deque>
#include <stdexcept>
#include <string>

#include "machine/Random.h"

class TFixedRandom : public TRandom {
public:
    TFixedRandom() = default;
    TFixedRandom(std::initializer_list<int32_t> draws) : Draws(draws) {}
    void Push(int32_t draw) { Draws.push_back(draw); }
    size_t Left() const { return Draws.size(); }
    int32_t Draw(int32_t n) override {
        ++Count;
        if (Draws.empty()) throw std::logic_error("unexpected draw in 0.." + std::to_string(n - 1));
        const int32_t draw = Draws.front();
        Draws.pop_front();
        if (draw < 0 || draw >= n)
            throw std::logic_error("fixed draw " + std::to_string(draw) + " outside 0.." +
                                   std::to_string(n - 1));
        return draw;
    }
    int Count = 0; // draws taken so far

private:
    std::deque<int32_t> Draws;
};
