// How long Pause(20) really lasts on this system, and the processor time the pauses cost: the
// reels' frame pacing. Prints figures only.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ProcessorTime.h"
#include "platform/win32/form/Pause.h"

// Times 200 sleeps of 20 ms one by one with the performance counter, but reads the processor time
// only around the whole loop, then sorts the lengths to pick out the figures it prints.
int main() {
    constexpr int Requested = 20, Rounds = 200;
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> lengths;
    const double cpuStart = CpuMs();
    for (int i = 0; i < Rounds; ++i) {
        QueryPerformanceCounter(&before);
        PreciseSleep(Requested);
        QueryPerformanceCounter(&after);
        lengths.push_back(1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                          static_cast<double>(frequency.QuadPart));
    }
    const double cpuMs = CpuMs() - cpuStart;
    std::sort(lengths.begin(), lengths.end());
    // Needs the lengths sorted: of 200, a share of 0.5 picks index 100 and 0.99 index 198; the cap
    // keeps a share of 1 inside the vector.
    const auto at = [&](double share) {
        return lengths[std::min(lengths.size() - 1, static_cast<size_t>(share * lengths.size()))];
    };
    std::printf("Pause(%d) over %d rounds: min %.3f ms, median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                Requested, Rounds, lengths.front(), at(0.5), at(0.99), lengths.back());
    // The percentage is against the requested 4000 ms, not the measured time: 40 ms used prints as
    // 1.0 %.
    std::printf("processor time: %.0f ms over %d ms of pauses (%.1f %% of one core)\n", cpuMs,
                Requested * Rounds, 100.0 * cpuMs / (Requested * Rounds));
    return 0;
}
