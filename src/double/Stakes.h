#pragma once
// What the double game may stake: the first win doubled, never past a cap of 64 times it.
#include <algorithm>
#include <cstdint>

#include "machine/Arith.h"

// How often a double game's stake can double: the cap is the first win doubled this often.
constexpr int Doublings = 6;

// The most a double game started on a first win of `first` can stake.
inline int32_t DoubleCap(int32_t first) {
    return Saturated(int64_t{first} * (int64_t{1} << Doublings));
}

inline int32_t Twice(int32_t amount) {
    return Saturated(int64_t{amount} * 2);
}

// The stake after a won pick, held at the cap.
inline int32_t DoubledStake(int32_t stake, int32_t cap) {
    return std::min(Twice(stake), cap);
}

// True for the stakes a double game can reach: the first win doubled up to Doublings times,
// held at the cap.
inline bool OnStakeLadder(int32_t stake, int32_t first, int32_t cap) {
    for (int64_t reached = first, k = 0; k <= Doublings; ++k, reached *= 2)
        if (std::min<int64_t>(reached, cap) == stake) return true;
    return false;
}
