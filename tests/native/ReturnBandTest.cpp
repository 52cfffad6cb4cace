// The usual range of the return against the law of the sum worked out another way: one spin
// added at a time to an exact table of every total's chance, with no doubling, no transform and
// no grid but the coins. And the sum's grid on its own: splitting keeps the mean, doubling
// gives what adding copies one by one gives.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "stats/ReturnBand.h"
#include "stats/StatsOdds.h"
#include "stats/SumLaw.h"

namespace {
// The chance of every total win in coins after the spins of `mix`, one spin at a time; totals
// from `bound` on are lumped together (wins are never negative, so what lies below is exact).
struct TReference {
    std::vector<double> Chance; // by total coins, below the bound
    double Above = 0;
};
TReference ReferenceLaw(const TMix& mix, int64_t bound) {
    const TWindowTally& tally = ExactTally();
    TReference law;
    law.Chance.assign(static_cast<size_t>(bound), 0.0);
    law.Chance[0] = 1;
    for (const TMixPart& part : mix) {
        const auto coins = static_cast<int64_t>(part.SpinBet) / part.Lines; // whole in these mixes
        const auto& pays = tally.Settings[static_cast<size_t>(part.Lines - 1)].Law;
        for (int64_t spin = 0; spin < part.Spins; ++spin) {
            std::vector<double> next(law.Chance.size(), 0.0);
            double above = law.Above;
            for (size_t total = 0; total < law.Chance.size(); ++total) {
                if (law.Chance[total] == 0) continue;
                for (const TPayCount& pay : pays) {
                    const double chance = law.Chance[total] * static_cast<double>(pay.Windows) /
                                          static_cast<double>(tally.Windows);
                    const int64_t to = static_cast<int64_t>(total) + pay.Pay * coins;
                    if (to < bound)
                        next[static_cast<size_t>(to)] += chance;
                    else
                        above += chance;
                }
            }
            law.Chance = std::move(next);
            law.Above = above;
        }
    }
    return law;
}

// The least total whose cumulative chance reaches p, as a return.
double ReferenceQuantile(const TReference& law, double p, double bet) {
    double below = 0;
    for (size_t total = 0; total < law.Chance.size(); ++total) {
        below += law.Chance[total];
        if (below >= p) return static_cast<double>(total) / bet;
    }
    ADD_FAILURE() << "the quantile lies past the reference's bound";
    return 0;
}

double BetOf(const TMix& mix) {
    double bet = 0;
    for (const TMixPart& part : mix) bet += static_cast<double>(part.Spins) * part.SpinBet;
    return bet;
}

struct BandCase {
    const char* Name;
    TMix Mix;
    int64_t Bound; // past every 97.5th percentile, for the reference
    bool OnGrid;   // every part has the same coins per pay: the band is exact
};

void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.Name;
}

const BandCase BandCases[] = {
    {"OneSpinOfOneLine", {{1, 1, 1}}, 4000, true},
    {"OneSpinOfEightLinesAtX3", {{8, 1, 24}}, 4000, true},
    {"ThreeSpinsOfEightLines", {{8, 3, 8}}, 4000, true},
    {"TwentySpinsOfThreeLines", {{3, 20, 3}}, 4000, true},
    {"TwoSettingsAtOneCoinAPay", {{2, 4, 2}, {5, 3, 5}}, 4000, true},
    // One line at x2 pays two coins a pay, eight lines at x1 one: the grid is of two coins.
    {"TwoSettingsOfTwoGrids", {{1, 5, 2}, {8, 5, 8}}, 4000, false},
};

class ReturnBandAgainstReference : public testing::TestWithParam<BandCase> {};

TEST_P(ReturnBandAgainstReference, GivesTheReferencesPercentiles) {
    const BandCase& c = GetParam();
    const TReturnBand band = ReturnBand(ExactTally(), c.Mix);
    const TReference reference = ReferenceLaw(c.Mix, c.Bound);
    const double bet = BetOf(c.Mix);
    EXPECT_EQ(band.OnGrid, c.OnGrid) << c.Name;
    const double within = c.OnGrid ? 1e-12 : band.Step;
    EXPECT_NEAR(band.Low, ReferenceQuantile(reference, 0.025, bet), within) << c.Name;
    EXPECT_NEAR(band.High, ReferenceQuantile(reference, 0.975, bet), within) << c.Name;
    EXPECT_NEAR(band.Exact, ExactReturn(ExactTally(), c.Mix), 1e-15) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Mixes, ReturnBandAgainstReference, testing::ValuesIn(BandCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// After 1,000 spins of eight lines a normal band would read 171.7 % plus or minus 120 points.
// The exact law's band lies well above that at both edges and reaches further above the
// average than below it: most players never see the top prize, and the few who do are far up.
TEST(ReturnBand, AfterAThousandSpinsOfEightLinesIsNotTheNormalOne) {
    const TWindowTally& tally = ExactTally();
    const TMix mix = {{8, 1000, 8}};
    const TLineSettingTally& eight = tally.Settings[7];
    const double windows = static_cast<double>(tally.Windows);
    const double mean = static_cast<double>(eight.PaySum) / windows / 8;
    const double deviation =
        std::sqrt(static_cast<double>(eight.PaySquareSum) / windows / 64 - mean * mean);
    const double normal = 1.96 * deviation / std::sqrt(1000.0);
    EXPECT_NEAR(mean, 1.717, 0.0005);
    EXPECT_NEAR(normal, 1.20, 0.005);
    const TReturnBand band = ReturnBand(tally, mix);
    EXPECT_NEAR(band.Exact, mean, 1e-12);
    EXPECT_GT(band.Low, mean - normal + 0.25) << band.Low;
    EXPECT_GT(band.High, mean + normal + 0.25) << band.High;
    EXPECT_LT(mean - band.Low, band.High - mean) << "the band reaches further above the average";
    EXPECT_LE(band.Step, 0.001) << "good to a tenth of a point";
    // On the exact grid of whole coins, with room for all of it.
    const TReturnBand exact = ReturnBand(tally, mix, 1 << 16);
    ASSERT_TRUE(exact.OnGrid);
    EXPECT_NEAR(band.Low, exact.Low, band.Step);
    EXPECT_NEAR(band.High, exact.High, band.Step);
}

// Over a million spins the sum is nearly normal, and the band with it, a hair higher.
TEST(ReturnBand, AfterAMillionSpinsComesCloseToTheNormalBand) {
    const TWindowTally& tally = ExactTally();
    const TLineSettingTally& eight = tally.Settings[7];
    const double windows = static_cast<double>(tally.Windows);
    const double mean = static_cast<double>(eight.PaySum) / windows / 8;
    const double deviation =
        std::sqrt(static_cast<double>(eight.PaySquareSum) / windows / 64 - mean * mean);
    const double normal = 1.96 * deviation / 1000;
    const TReturnBand band = ReturnBand(tally, {{8, 1000000, 8}});
    EXPECT_NEAR(band.Low, mean - normal, 0.002);
    EXPECT_NEAR(band.High, mean + normal, 0.002);
    EXPECT_LE(band.Step, 0.0002);
}

TEST(ReturnBand, OfNoSpinsIsNothing) {
    const TReturnBand band = ReturnBand(ExactTally(), {});
    EXPECT_EQ(band.Low, 0);
    EXPECT_EQ(band.High, 0);
}

TEST(ScaledMix, KeepsTheSharesAndTheCount) {
    const TMix mix = {{1, 1, 1}, {5, 1, 10}, {8, 1, 48}};
    const TMix scaled = ScaledMix(mix, 100);
    ASSERT_EQ(scaled.size(), 3u);
    EXPECT_EQ(scaled[0].Spins + scaled[1].Spins + scaled[2].Spins, 100);
    for (const TMixPart& part : scaled) {
        EXPECT_GE(part.Spins, 33);
        EXPECT_LE(part.Spins, 34);
    }
    EXPECT_EQ(scaled[2].SpinBet, 48);
}

TEST(BandCurve, RunsFromOneSpinToAllOnALogarithmicScale) {
    const auto curve = BandCurve(ExactTally(), {{8, 1, 8}}, 10000, 5);
    ASSERT_EQ(curve.size(), 5u);
    const int64_t spins[] = {1, 10, 100, 1000, 10000};
    for (size_t i = 0; i < curve.size(); ++i) {
        EXPECT_EQ(curve[i].Spins, spins[i]);
        EXPECT_LE(curve[i].Band.Low, curve[i].Band.High);
    }
    // The band narrows as the spins add up.
    EXPECT_GT(curve[1].Band.High - curve[1].Band.Low, curve[4].Band.High - curve[4].Band.Low);
}

// ---- The grid -----------------------------------------------------------------------------

double MeanOf(const TGridLaw& law) {
    double mean = 0;
    for (size_t i = 0; i < law.Chance.size(); ++i) mean += law.Amount(i) * law.Chance[i];
    return mean;
}

TEST(GridLaw, SplitsAnAmountBetweenItsNeighboursKeepingTheMean) {
    const TGridLaw law = GridLaw({{0, 0.5}, {2.5, 0.5}}, 1, 100);
    ASSERT_EQ(law.Chance.size(), 4u);
    EXPECT_EQ(law.First, 0);
    EXPECT_DOUBLE_EQ(law.Chance[0], 0.5);
    EXPECT_DOUBLE_EQ(law.Chance[2], 0.25);
    EXPECT_DOUBLE_EQ(law.Chance[3], 0.25);
    EXPECT_DOUBLE_EQ(MeanOf(law), 1.25);
}

TEST(GridLaw, PutsWhatReachesTheCutInOneLump) {
    const TGridLaw law = GridLaw({{1, 0.75}, {10, 0.25}}, 1, 10);
    EXPECT_DOUBLE_EQ(law.Above, 0.25);
    EXPECT_EQ(law.Chance, std::vector<double>{0.75});
    EXPECT_EQ(Quantile(law, 0.5, 10), 1);
    EXPECT_EQ(Quantile(law, 0.9, 10), 10) << "past the kept chances: the cut";
}

// Coin tosses added by doubling give the binomial law; squeezed onto few bins they keep the mean.
TEST(CopiesLaw, OfTossesIsTheBinomialLaw) {
    const double p = 0.3;
    const int64_t n = 37;
    const TGridLaw one = GridLaw({{0, 1 - p}, {1, p}}, 1, 1000);
    const TGridLaw sum = CopiesLaw(one, n, 1000, 1000);
    // The far tail, below 1e-14, goes into the lump.
    ASSERT_EQ(sum.First, 0);
    ASSERT_GE(sum.Chance.size(), 30u);
    EXPECT_LT(sum.Above, 1e-13);
    double binomial = std::pow(1 - p, n);
    for (size_t k = 0; k < sum.Chance.size(); ++k) {
        EXPECT_NEAR(sum.Chance[k], binomial, 1e-15) << "k = " << k;
        binomial *= static_cast<double>(n - int64_t(k)) / static_cast<double>(k + 1) * p / (1 - p);
    }
    const TGridLaw squeezed = CopiesLaw(one, n, 1000, 6);
    EXPECT_LE(squeezed.Chance.size(), 6u);
    EXPECT_GT(squeezed.Step, 1);
    EXPECT_NEAR(MeanOf(squeezed), n * p, 1e-9);
}

// The same sum through the transform (large laws) and directly (small ones).
TEST(SumLaw, OfLargeLawsAgreesWithTheDirectSum) {
    std::vector<TAtom> atoms;
    for (int k = 0; k < 3000; ++k) atoms.push_back({static_cast<double>(k), 1.0 / 3000});
    const TGridLaw wide = GridLaw(atoms, 1, 1e9);
    const TGridLaw sum = SumLaw(wide, wide, 1e9, 1 << 16);
    ASSERT_EQ(sum.Chance.size(), 5999u);
    for (size_t s = 0; s < sum.Chance.size(); s += 97) {
        const double ways = static_cast<double>(s < 3000 ? s + 1 : 5999 - s);
        EXPECT_NEAR(sum.Chance[s], ways / 9e6, 1e-15) << "sum " << s;
    }
}
} // namespace
