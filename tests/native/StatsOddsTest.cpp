// The exact figures beside the statistics against the par sheet's: its exact returns as the
// sheet prints them, the hits counted here over every window another way, and the double
// game's chances as the par sheet settles them through the window's own handler.
#include <gtest/gtest.h>

#include "DoubleOdds.h"
#include "machine/PayLines.h"
#include "machine/Reels.h"
#include "stats/StatsOdds.h"

namespace {
// docs/par-sheet.md's "Return (exact)" column, which ParSheetTest holds to the tool.
const TFraction SheetReturn[PayLineCount] = {
    {144367, 54872}, {144367, 54872},  {144367, 54872},  {144367, 54872},
    {144367, 54872}, {729055, 329232}, {736275, 384104}, {753603, 438976},
};

// Windows in which the played lines pay anything, window by window.
int64_t HitsOf(int lines) {
    int64_t hits = 0;
    TArray1<int32_t, 3> stops;
    for (stops[1] = 1; stops[1] <= StripLength; ++stops[1])
        for (stops[2] = 1; stops[2] <= StripLength; ++stops[2])
            for (stops[3] = 1; stops[3] <= StripLength; ++stops[3])
                if (PlayedLinesPay(stops, lines) > 0) ++hits;
    return hits;
}

// A column that played each setting at a multiplier of its own.
TStatsColumn PlayedColumn(std::initializer_list<std::array<int64_t, 3>> settings) {
    TStatsColumn column;
    for (const auto& [lines, spins, mul] : settings) {
        TLineCounts& counts = column.Lines[static_cast<size_t>(lines - 1)];
        counts.Spins += spins;
        counts.Bet += spins * lines * mul;
        column.Spins += spins;
        column.Bet += spins * lines * mul;
    }
    return column;
}

TEST(StatsOdds, ReturnAndHitRateOfAMixAreTheParSheetsWeighted) {
    // Lines, spins, multiplier.
    const TStatsColumn column = PlayedColumn({{1, 300, 2}, {5, 200, 1}, {7, 50, 3}, {8, 500, 6}});
    TFraction won, bet, hits, spins;
    for (int lines = 1; lines <= PayLineCount; ++lines) {
        const TLineCounts& c = column.Lines[static_cast<size_t>(lines - 1)];
        if (c.Spins == 0) continue;
        won = won + TFraction(c.Bet) * SheetReturn[lines - 1];
        bet = bet + TFraction(c.Bet);
        hits = hits + TFraction(c.Spins) * TFraction(HitsOf(lines), 54872);
        spins = spins + TFraction(c.Spins);
    }
    const TMix mix = MixOf(column);
    ASSERT_EQ(mix.size(), 4u);
    EXPECT_DOUBLE_EQ(mix[3].SpinBet, 48);
    EXPECT_NEAR(ExactReturn(ExactTally(), mix), (won / bet).Value(), 1e-13);
    EXPECT_NEAR(ExactHitRate(ExactTally(), mix), (hits / spins).Value(), 1e-13);
}

TEST(StatsOdds, OfOneSettingAreItsOwn) {
    for (int lines = 1; lines <= PayLineCount; ++lines) {
        const TMix mix = MixOf(PlayedColumn({{lines, 7, 4}}));
        EXPECT_NEAR(ExactReturn(ExactTally(), mix), SheetReturn[lines - 1].Value(), 1e-14)
            << lines << " lines";
    }
}

TEST(StatsOdds, OfNoSpinsAreNothing) {
    EXPECT_EQ(ExactReturn(ExactTally(), {}), 0);
    EXPECT_EQ(ExactHitRate(ExactTally(), {}), 0);
}

// The chances are the par sheet's, whose picks the window's own handler settles.
TEST(StatsOdds, PickChancesAreThoseTheHandlerSettles) {
    const struct {
        TPickClass Kind;
        int32_t Stake; // at a bet of 8
    } classes[] = {{AnyDealer, 79}, {HighDealer, 80}};
    for (const auto& c : classes) {
        const TPickChances& chances = ClassChances(c.Kind);
        const TPickOdds settled = OnePick(c.Stake, c.Stake, 8);
        EXPECT_EQ(TFraction(chances.Won, chances.Of), settled.Higher) << c.Stake;
        EXPECT_EQ(TFraction(chances.Tie, chances.Of), settled.Equal) << c.Stake;
        EXPECT_EQ(TFraction(chances.Lost, chances.Of), settled.Lower) << c.Stake;
    }
    EXPECT_EQ(TFraction(ClassChances(AnyDealer).Won, ClassChances(AnyDealer).Of), TFraction(8, 17));
    EXPECT_EQ(TFraction(ClassChances(HighDealer).Won, ClassChances(HighDealer).Of),
              TFraction(10, 51));
}

TEST(StatsOdds, PickSharesWeighEachClassByItsPicks) {
    TStatsColumn column;
    column.Picks[AnyDealer] = {9, 1, 7};    // 17 picks at 8/17, 1/17, 8/17
    column.Picks[HighDealer] = {10, 3, 38}; // 51 picks at 10/51, 3/51, 38/51
    const TPickShares shares = ExactPickShares(column);
    EXPECT_NEAR(shares.Won, 18.0 / 68, 1e-15);
    EXPECT_NEAR(shares.Tie, 4.0 / 68, 1e-15);
    EXPECT_NEAR(shares.Lost, 46.0 / 68, 1e-15);
    const TPickShares none = ExactPickShares(TStatsColumn{});
    EXPECT_EQ(none.Won + none.Tie + none.Lost, 0);
}
} // namespace
