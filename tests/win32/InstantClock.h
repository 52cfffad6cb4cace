#pragma once
// A clock for the reels' animation that moves only when waited on: each step's pause still
// comes, in the same place, but takes no time.
#include <algorithm>

#include "platform/win32/form/Pause.h"

// Time that passes only when waited for.
class TInstantClock final : public TPaceClock {
public:
    long long Now() override { return Ticks; }
    long long TicksPerSecond() override { return 1000; }
    void WaitUntil(long long end) override { Ticks = std::max(Ticks, end); }

private:
    long long Ticks = 1;
};
