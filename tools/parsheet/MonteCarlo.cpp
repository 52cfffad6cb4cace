#include "MonteCarlo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <random>
#include <vector>

#include "DoubleOdds.h"
#include "ParSheet.h"
#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "store/MemoryStorage.h"

namespace {
// 99.9 % two-sided: with some thirty figures checked, a true figure falls outside by chance
// in about one run in thirty.
constexpr double Z = 3.2905;

// The window on the headless host, playing as the game does with the given generator.
struct TMachine {
    explicit TMachine(TRandom& random) : Form(Host, random, Storage.Store) {
        Form.HideDoublePanel();
        static_cast<TMachineState&>(Form) = FreshMachine();
        Form.Stops[1] = Form.Stops[2] = Form.Stops[3] = 1;
        Form.UpdateDisplay();
    }
    THeadlessHost Host;
    TMemoryStorage Storage;
    TGameWindow Form;
};

// Mean of batch means and its standard error: successive spins are not independent (each
// starts where the last stopped), so the spread is measured between long batches.
struct TBatches {
    std::vector<double> Means;
    double Mean() const {
        double sum = 0;
        for (double m : Means) sum += m;
        return sum / static_cast<double>(Means.size());
    }
    double Error() const {
        const double mean = Mean();
        double sum = 0;
        for (double m : Means) sum += (m - mean) * (m - mean);
        const double n = static_cast<double>(Means.size());
        return std::sqrt(sum / (n - 1) / n);
    }
};

bool Row(const char* figure, double exact, double estimate, double error) {
    const double low = estimate - Z * error, high = estimate + Z * error;
    const bool inside = exact >= low && exact <= high;
    std::printf("| %s | %.6f | %.6f | %.6f .. %.6f | %s |\n", figure, exact, estimate, low, high,
                inside ? "inside" : "OUTSIDE");
    return inside;
}

// Hands out a scripted list of draws, for reading the spin's offsets off the real code.
class TScripted : public TRandom {
public:
    void Set(std::initializer_list<int32_t> draws) {
        Draws.assign(draws);
        Next = 0;
    }
    int32_t Draw(int32_t) override { return Draws.at(Next++); }

private:
    std::vector<int32_t> Draws;
    size_t Next = 0;
};

// How fast the spin forgets where the reels stood. Reads the law of one spin's offsets from
// the real code (all 50 x 30 x 15 draws), then the largest modulus of its Fourier transform
// over the non-trivial characters of the 38 x 38 x 38 stops: the uniform law is always
// stationary for a walk by random offsets, and this figure below 1 makes it the only limit.
double SlowestMemory() {
    constexpr int N = StripLength;
    std::vector<std::complex<double>> h(N * N * N);
    TScripted script;
    TMachine machine(script);
    int draws = 0;
    for (int32_t r1 = 0; r1 < 50; ++r1)
        for (int32_t r2 = 0; r2 < 30; ++r2)
            for (int32_t r3 = 0; r3 < 15; ++r3) {
                TGameWindow& form = machine.Form;
                form.Stops[1] = form.Stops[2] = form.Stops[3] = 1;
                script.Set({r1, r2, r3});
                form.SpinReels(false);
                const int a = form.Stops[1] - 1, b = form.Stops[2] - 1, c = form.Stops[3] - 1;
                h[static_cast<size_t>((a * N + b) * N + c)] += 1;
                ++draws;
            }
    // Three passes of a plain discrete Fourier transform, one axis at a time.
    const double pi = std::acos(-1.0);
    std::vector<std::complex<double>> line(N);
    for (int axis = 0; axis < 3; ++axis) {
        const int stride = axis == 0 ? N * N : axis == 1 ? N : 1;
        for (int base = 0; base < N * N * N; ++base) {
            if ((base / stride) % N != 0) continue;
            for (int f = 0; f < N; ++f) {
                std::complex<double> sum = 0;
                for (int x = 0; x < N; ++x)
                    sum += h[static_cast<size_t>(base + x * stride)] *
                           std::polar(1.0, -2 * pi * f * x / N);
                line[static_cast<size_t>(f)] = sum;
            }
            for (int f = 0; f < N; ++f)
                h[static_cast<size_t>(base + f * stride)] = line[static_cast<size_t>(f)];
        }
    }
    double slowest = 0;
    for (size_t i = 1; i < h.size(); ++i) slowest = std::max(slowest, std::abs(h[i]) / draws);
    return slowest;
}

bool Spins(long long spins, uint32_t seed) {
    const TWindowTally tally = TallyWindows();
    TMersenneRandom random(seed);
    TMachine machine(random);
    TGameWindow& form = machine.Form;
    for (int i = 0; i < 100; ++i) form.SpinReels(false); // forget the starting stops

    const long long batchSize = std::max(1LL, spins / 1000);
    std::array<TBatches, PayLineCount> returns, hits, squares;
    std::array<double, PayLineCount> sum{}, hit{}, square{};
    std::array<int32_t, PayLineCount> largest{};
    const auto start = std::chrono::steady_clock::now();
    for (long long spin = 1; spin <= spins; ++spin) {
        form.SpinReels(false);
        for (int k = 1; k <= PayLineCount; ++k) {
            const int32_t total = PlayedLinesPay(form.Stops, k);
            const size_t i = static_cast<size_t>(k - 1);
            const double win = static_cast<double>(total) / k; // in bets
            sum[i] += win;
            square[i] += win * win;
            hit[i] += total > 0;
            largest[i] = std::max(largest[i], total);
        }
        if (spin % batchSize == 0 || spin == spins) {
            const double n =
                static_cast<double>(spin % batchSize == 0 ? batchSize : spin % batchSize);
            for (size_t i = 0; i < PayLineCount; ++i) {
                returns[i].Means.push_back(sum[i] / n);
                hits[i].Means.push_back(hit[i] / n);
                squares[i].Means.push_back(square[i] / n);
                sum[i] = hit[i] = square[i] = 0;
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%lld spins of the real spin code, seed %u, %zu batches, %.1f s\n\n", spins, seed,
                returns[0].Means.size(), seconds);
    std::printf("| Figure | Exact | Estimate | 99.9 %% interval | |\n|---|---:|---:|---:|---|\n");
    bool all = true;
    char name[64];
    for (int lines = 1; lines <= PayLineCount; ++lines) {
        const size_t i = static_cast<size_t>(lines - 1);
        const TLineSettingTally& s = tally.Settings[i];
        const double rtp = ReturnToPlayer(tally, lines).Percent() / 100;
        std::snprintf(name, sizeof name, "return, %d lines", lines);
        all &= Row(name, rtp, returns[i].Mean(), returns[i].Error());
        std::snprintf(name, sizeof name, "hit rate, %d lines", lines);
        all &=
            Row(name, static_cast<double>(s.Hits) / tally.Windows, hits[i].Mean(), hits[i].Error());
        // The spread through the mean square of a spin's win, whose interval is the wider.
        const double deviation = WinDeviation(tally, lines);
        std::snprintf(name, sizeof name, "mean square win, %d lines", lines);
        all &= Row(name, deviation * deviation + rtp * rtp, squares[i].Mean(), squares[i].Error());
        std::printf("|   largest win seen, %d lines | %d | %d | | |\n", lines, s.Largest,
                    largest[i]);
    }
    return all;
}

// Plays whole double games with the real handlers and returns the mean credited amount per
// first win, with its standard error (games are independent).
std::pair<double, double> DoubleGames(long long games, uint32_t seed, int32_t first, int32_t bet,
                                      bool onePick) {
    TMersenneRandom random(seed);
    std::mt19937 player(seed + 1); // which of the five backs the player clicks
    TMachine machine(random);
    TGameWindow& form = machine.Form;
    form.Line = bet; // at x1
    form.UpdateDisplay();
    double sum = 0, square = 0;
    for (long long g = 0; g < games; ++g) {
        form.Credit = 0;
        form.PendingWin = first;
        form.ButtonStart->SetVisible(false); // the win is offered, as after a winning spin
        form.ButtonDoubleClick();
        for (;;) {
            form.CardClick(2 + static_cast<int>(player() % 5));
            if (onePick || !form.ButtonDoubleAgain->Visible() || form.Stake == 0) break;
            form.ButtonDoubleAgainClick();
        }
        form.ButtonEndDoubleClick();
        const double credited = static_cast<double>(form.Win) / first;
        sum += credited;
        square += credited * credited;
    }
    const double n = static_cast<double>(games);
    const double mean = sum / n;
    return {mean, std::sqrt((square / n - mean * mean) / (n - 1))};
}

bool Doubling(long long games, uint32_t seed) {
    std::printf("\n%lld double games of the real handlers for each row, seed %u\n\n", games, seed);
    std::printf("| Figure | Exact | Estimate | 99.9 %% interval | |\n|---|---:|---:|---:|---|\n");
    const int32_t bet = 8;
    bool all = true;
    for (int32_t stake : {79, 80}) {
        const auto [mean, error] = DoubleGames(games, seed, stake, bet, true);
        char name[64];
        std::snprintf(name, sizeof name, "one pick at stake %d, bet %d", stake, bet);
        all &= Row(name, OnePick(stake, stake, bet).Return.Value(), mean, error);
    }
    for (int32_t first : {80, 40, 10, 3}) {
        const auto [mean, error] = DoubleGames(games, seed, first, bet, false);
        char name[64];
        std::snprintf(name, sizeof name, "double to the cap from %d, bet %d", first, bet);
        all &= Row(name, DoubleToTheCap(first, bet).Return.Value(), mean, error);
    }
    return all;
}
} // namespace

bool RunMonteCarlo(long long spins, uint32_t seed) {
    const double memory = SlowestMemory();
    std::printf("Law of the stops: a spin adds a random offset to them; the uniform law over the "
                "54872 windows is stationary, and each spin keeps at most %.4f of any departure "
                "from it (largest non-trivial Fourier modulus of one spin's offsets).\n\n",
                memory);
    const bool spinsInside = Spins(spins, seed);
    const bool doublingInside = Doubling(std::max(1000LL, spins / 10), seed);
    const bool all = spinsInside && doublingInside;
    std::printf("\n%s\n", all ? "every exact figure lies inside its interval"
                              : "SOME EXACT FIGURE LIES OUTSIDE ITS INTERVAL");
    return all;
}
