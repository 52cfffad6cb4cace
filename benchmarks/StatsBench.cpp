// Times what the statistics cost: the count of all windows their exact figures need, the usual
// range after 1,000, 100,000 and 1,000,000 spins (of eight lines, and of a mix of three
// settings) beside a band on sixteen times the bins, the band along the way for a picture,
// and what a change costs in play: the history and the statistics followed, both encoded.
// Prints figures; tests nothing. Usage: stats_bench [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "history/HistoryFormat.h"
#include "machine/PayLines.h"
#include "stats/ReturnBand.h"
#include "stats/StatsFormat.h"

namespace {
// The median wall time of `runs` calls, in milliseconds.
double Median(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void Bands(const TWindowTally& tally, const char* name, const TMix& perSpin, int runs) {
    std::printf("%s:\n", name);
    for (const int64_t spins : {int64_t{1000}, int64_t{100000}, int64_t{1000000}}) {
        const TMix mix = ScaledMix(perSpin, spins);
        TReturnBand band, fine;
        const double ms = Median(runs, [&] { band = ReturnBand(tally, mix); });
        fine = ReturnBand(tally, mix, 16 * BandBins);
        std::printf("  %7lld spins: %.2f %% to %.2f %% (exact %.2f %%), grid %.4f points%s; "
                    "%.1f ms; on 16 x the bins %.3f %% to %.3f %%\n",
                    static_cast<long long>(spins), 100 * band.Low, 100 * band.High,
                    100 * band.Exact, 100 * band.Step, band.OnGrid ? ", exact" : "", ms,
                    100 * fine.Low, 100 * fine.High);
    }
}

// A change as play makes it: a spin of eight lines, every eighth one winning 315.
void Changes(int runs) {
    TMachineState state = FreshMachine();
    state.Line = 8, state.Credit = 1000000;
    THistory history = THistory::StartingAt(state);
    TStatistics stats = TStatistics::StartingAt(history, {2026, 12, 14, 18, 3, 12});
    std::vector<double> follow, encode;
    for (int spin = 0; spin < 2000 * runs; ++spin) {
        state.StartCount += 1;
        state.Credit -= 8;
        const bool win = spin % 8 == 0;
        state.Stops[1] = win ? 17 : 1, state.Stops[2] = win ? 13 : 1, state.Stops[3] = win ? 10 : 1;
        state.PendingWin = win ? 315 : 0;
        const auto start = std::chrono::steady_clock::now();
        history.Follow(state, 0, {}, false);
        stats.Follow(history, false);
        const auto followed = std::chrono::steady_clock::now();
        const TBytes bytes = EncodeStats(stats);
        const auto encoded = std::chrono::steady_clock::now();
        follow.push_back(std::chrono::duration<double, std::micro>(followed - start).count());
        encode.push_back(std::chrono::duration<double, std::micro>(encoded - followed).count());
    }
    std::sort(follow.begin(), follow.end());
    std::sort(encode.begin(), encode.end());
    const double historyEncode = Median(runs * 100, [&] {
        volatile size_t n = EncodeHistory(history).size();
        (void)n;
    });
    std::printf("a change in play: history and statistics followed %.2f us (median), the "
                "statistics encoded %.2f us (%zu bytes); the history encoded %.1f us\n",
                follow[follow.size() / 2], encode[encode.size() / 2], EncodeStats(stats).size(),
                1000 * historyEncode);
}
} // namespace

int main(int argc, char** argv) {
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    TWindowTally tally;
    const double count = Median(runs, [&] { tally = TallyWindows(); });
    std::printf("the count of all windows, once per program: %.1f ms\n", count);
    Bands(tally, "eight lines at x1", {{8, 1, 8}}, runs);
    Bands(tally, "one line at x1, five at x2 and eight at x3, as many spins of each",
          {{1, 1, 1}, {5, 1, 10}, {8, 1, 24}}, runs);
    TMix eight = {{8, 100000, 8}};
    const double curve = Median(runs, [&] { BandCurve(tally, eight, 100000, 16); });
    std::printf("the band at 16 points up to 100,000 spins of eight lines: %.0f ms\n", curve);
    Changes(runs);
    return 0;
}
