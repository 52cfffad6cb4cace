// Times the exact count behind the par sheet and the About box: every window of the 38 x 38 x
// 38 stops, all eight lines. Prints figures; tests nothing. Usage: odds_bench [RUNS]
// Wall time suffers on a busy machine; the processor time of the run is printed beside it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "machine/Odds.h"

namespace {
void Print(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("  %s: fastest %.2f ms, median %.2f ms, slowest %.2f ms\n", what, ms.front(),
                ms[ms.size() / 2], ms.back());
}
} // namespace

int main(int argc, char** argv) {
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 20;
    std::vector<double> wall, cpu;
    int64_t check = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t startCpu = std::clock();
        const TWindowTally tally = TallyWindows();
        cpu.push_back(1000.0 * static_cast<double>(std::clock() - startCpu) / CLOCKS_PER_SEC);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        check += tally.Settings[PayLineCount - 1].PaySum; // keeps the work from being dropped
    }
    std::printf("all %d windows x %d lines, %d runs (8-line pay sum %lld):\n",
                StripLength * StripLength * StripLength, PayLineCount, runs,
                static_cast<long long>(check / runs));
    Print("wall time", wall);
    Print("processor time", cpu);
    return 0;
}
