#pragma once
// Places the reels so that a spin drawing 0, 0, 0 comes to rest at the given stops 1..38.
#include "machine/MachineState.h"
#include "machine/Reels.h"
#include "machine/Spin.h"

inline void AimSpin(TMachineState& state, int32_t s1, int32_t s2, int32_t s3) {
    const int32_t stops[3] = {s1, s2, s3};
    // A full turn of the strip brings a reel back, so the steps left to one undo the least.
    for (int reel = 1; reel <= 3; ++reel) {
        const int32_t least = LeastSteps[static_cast<size_t>(reel - 1)];
        state.Stops[reel] = StopAfter(stops[reel - 1], StripLength - least % StripLength);
    }
}
