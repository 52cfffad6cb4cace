#pragma once
// Places the reels so that a spin drawing 0, 0, 0 comes to rest at the given stops: reel 1
// moves 9 times, reel 2 19 times and reel 3 30 times with the smallest draws.
#include "machine/MachineState.h"

inline void AimSpin(TMachineState& state, int32_t s1, int32_t s2, int32_t s3) {
    state.BarPos[1] = (s1 - 1 + 9) % 38 + 1;
    state.BarPos[2] = (s2 - 1 + 19) % 38 + 1;
    state.BarPos[3] = (s3 - 1 + 30) % 38 + 1;
}
