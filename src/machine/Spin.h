#pragma once
// How far a spin turns each reel and where a turned reel stands.
#include <array>
#include <cstdint>

#include "machine/Random.h"

// Steps each reel moves in one spin, reel 1 to 3. Reel 1 stops first, reel 3 last.
using TReelSteps = std::array<int32_t, 3>;

// The steps of a spin whose three draws are all 0.
constexpr TReelSteps LeastSteps = {9, 19, 30};

// Steps of one spin from three draws: 0..49 for all reels, 0..29 more for reels 2 and 3,
// 0..14 more for reel 3.
TReelSteps DrawSteps(TRandom& random);

// Where a reel standing at `stop` stands after `steps` steps down: the symbol on top moves
// to the middle, and below 1 the strip wraps to 38.
int32_t StopAfter(int32_t stop, int32_t steps);
