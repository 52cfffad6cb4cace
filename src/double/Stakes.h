#pragma once
// What the double game may stake: the first win doubled, never past a cap of 64 times it.
#include <algorithm>
#include <cstdint>

#include "machine/Arith.h"

// The most a double game started on `winFirst` can stake: six doublings.
inline int32_t DoubleCap(int32_t winFirst) {
    return Saturated(int64_t{winFirst} * 64);
}

inline int32_t Twice(int32_t amount) {
    return Saturated(int64_t{amount} * 2);
}

// The stake after a won pick, held at the cap.
inline int32_t DoubledStake(int32_t winBet, int32_t maxDouble) {
    return std::min(Twice(winBet), maxDouble);
}

// True for the stakes a double game can reach: the first win doubled k times, capped.
inline bool OnStakeLadder(int32_t winBet, int32_t winFirst, int32_t maxDouble) {
    for (int64_t stake = winFirst, k = 0; k <= 6; ++k, stake *= 2)
        if (std::min<int64_t>(stake, maxDouble) == winBet) return true;
    return false;
}
