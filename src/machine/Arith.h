#pragma once
// Counters are signed 32-bit. Sums and products are formed wide and then checked, so no
// step of play can overflow (undefined in C++) or silently wrap money round.
#include <cstdint>
#include <limits>

inline bool FitsInt32(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}

// The nearest signed 32-bit value: for counters that only record (spins played, lifetime
// totals), which stop at the limit rather than wrap to negative.
inline int32_t Saturated(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
