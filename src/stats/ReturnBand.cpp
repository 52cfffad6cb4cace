#include "stats/ReturnBand.h"

#include <algorithm>
#include <cmath>

#include "stats/SumLaw.h"

namespace {
const TLineSettingTally& Setting(const TWindowTally& tally, int lines) {
    return tally.Settings[static_cast<size_t>(std::clamp(lines, 1, PayLineCount) - 1)];
}

double Windows(const TWindowTally& tally) {
    return static_cast<double>(tally.Windows);
}

// A part's coins for one unit of pay: its bet is spread over its lines.
double CoinsPerPay(const TMixPart& part) {
    return part.SpinBet / part.Lines;
}

double BetOf(const TMix& mix) {
    double bet = 0;
    for (const TMixPart& part : mix) bet += static_cast<double>(part.Spins) * part.SpinBet;
    return bet;
}

// The win of all the spins of the mix, in coins: its mean and its variance.
struct TMoments {
    double Mean = 0, Variance = 0;
};
TMoments MomentsOf(const TWindowTally& tally, const TMix& mix) {
    TMoments m;
    for (const TMixPart& part : mix) {
        const TLineSettingTally& s = Setting(tally, part.Lines);
        const double mean = static_cast<double>(s.PaySum) / Windows(tally);
        const double square = static_cast<double>(s.PaySquareSum) / Windows(tally);
        const double coins = CoinsPerPay(part), spins = static_cast<double>(part.Spins);
        m.Mean += spins * coins * mean;
        m.Variance += spins * coins * coins * (square - mean * mean);
    }
    return m;
}

// Past the mean by this many standard deviations a sum lies at most 1 / (1 + k x k) of the
// time, whatever its law (Cantelli): 6.25 keeps that below the 2.5 % above the band.
constexpr double CutDeviations = 6.25;
} // namespace

TMix ScaledMix(const TMix& mix, int64_t spins) {
    double all = 0;
    for (const TMixPart& part : mix) all += static_cast<double>(part.Spins);
    TMix scaled = mix;
    if (all <= 0) return scaled;
    // Each part its share rounded down, then the spins left to the largest remainders.
    std::vector<std::pair<double, size_t>> remainders;
    int64_t given = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
        const double share = static_cast<double>(spins) * static_cast<double>(mix[i].Spins) / all;
        scaled[i].Spins = static_cast<int64_t>(std::floor(share));
        given += scaled[i].Spins;
        remainders.push_back({share - std::floor(share), i});
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; given < spins && k < remainders.size(); ++k, ++given)
        ++scaled[remainders[k].second].Spins;
    return scaled;
}

double ExactReturn(const TWindowTally& tally, const TMix& mix) {
    const double bet = BetOf(mix);
    if (bet <= 0) return 0;
    return MomentsOf(tally, mix).Mean / bet;
}

double ExactHitRate(const TWindowTally& tally, const TMix& mix) {
    double spins = 0, hits = 0;
    for (const TMixPart& part : mix) {
        spins += static_cast<double>(part.Spins);
        hits += static_cast<double>(part.Spins) *
                static_cast<double>(Setting(tally, part.Lines).Hits) / Windows(tally);
    }
    return spins > 0 ? hits / spins : 0;
}

TReturnBand ReturnBand(const TWindowTally& tally, const TMix& mix, size_t maxBins) {
    TReturnBand band;
    const double bet = BetOf(mix);
    if (bet <= 0) return band;
    const TMoments moments = MomentsOf(tally, mix);
    band.Exact = moments.Mean / bet;
    const double cut = moments.Mean + CutDeviations * std::sqrt(moments.Variance) + 1;
    // Each part's pays on a grid of whole pays, which every pay lies on, then in coins. The
    // sum stays on that grid while every part has the same coins per pay and no law outgrew
    // its bins.
    TGridLaw sum{1, 0, {1.0}, 0};
    double grid = 0;
    band.OnGrid = true;
    for (const TMixPart& part : mix) {
        if (part.Spins <= 0) continue;
        const double coins = CoinsPerPay(part);
        std::vector<TAtom> atoms;
        for (const TPayCount& pay : Setting(tally, part.Lines).Law)
            atoms.push_back(
                {static_cast<double>(pay.Pay), static_cast<double>(pay.Windows) / Windows(tally)});
        TGridLaw law = CopiesLaw(GridLaw(atoms, 1, cut / coins), part.Spins, cut / coins, maxBins);
        band.OnGrid = band.OnGrid && law.Step == 1 && (grid == 0 || grid == coins);
        law.Step *= coins;
        sum = grid == 0 ? law : SumLaw(sum, law, cut, maxBins);
        grid = coins;
    }
    band.OnGrid = band.OnGrid && sum.Step == grid;
    band.Low = Quantile(sum, 0.025, cut) / bet;
    band.High = Quantile(sum, 0.975, cut) / bet;
    band.Step = sum.Step / bet;
    return band;
}

std::vector<TBandPoint> BandCurve(const TWindowTally& tally, const TMix& mix, int64_t spins,
                                  int points, size_t maxBins) {
    std::vector<TBandPoint> curve;
    if (spins <= 0 || points <= 0) return curve;
    const double last = std::log(static_cast<double>(spins));
    for (int i = 0; i < points; ++i) {
        const double at = points == 1 ? last : last * i / (points - 1);
        const int64_t n = std::clamp<int64_t>(std::llround(std::exp(at)), 1, spins);
        if (!curve.empty() && curve.back().Spins >= n) continue;
        curve.push_back({n, ReturnBand(tally, ScaledMix(mix, n), maxBins)});
    }
    return curve;
}
