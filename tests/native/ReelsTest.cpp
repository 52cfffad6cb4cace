/*
 * Pins the symbol tables, the make-up of the three reel strips and the rule that brings a position
 * outside a strip back onto it. Symbol counts are taken from the strips directly, while the later
 * tests go through the stop lookups, which apply the same wrapping. Reels and stops are both
 * numbered from 1, and a strip has 38 stops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "machine/Reels.h"

// Code 0 is the blank: an empty name worth nothing. The tables are indexed by code, so their order
// matters as much as their contents.
TEST(Symbols, NamesAndValuesTable) {
    const char* names[] = {"", "LIT", "BAR", "2BAR", "3BAR", "7", "77", "777", "JP"};
    const int32_t values[] = {0, 2, 10, 20, 40, 80, 160, 320, 10000};
    for (int code = 0; code < SymbolCount; ++code) {
        EXPECT_STREQ(SymbolNames[code], names[code]) << "code " << code;
        EXPECT_EQ(SymbolValues[code], values[code]) << "code " << code;
    }
}

// Counts holds reels 1 to 3 at indexes 0 to 2. Over all the cases each reel's column adds up to
// 38, so a changed stop upsets at least one case.
struct StripCountCase {
    int Code;
    int Counts[3];
};

class StripCounts : public testing::TestWithParam<StripCountCase> {};

TEST_P(StripCounts, SymbolStandsAsOftenAsTheTableSays) {
    const auto& c = GetParam();
    for (int reel = 1; reel <= 3; ++reel) {
        const auto& strip = ReelStrip(reel);
        EXPECT_EQ(std::count(strip.begin(), strip.end(), c.Code), c.Counts[reel - 1])
            << SymbolNames[c.Code] << " on reel " << reel;
    }
}

INSTANTIATE_TEST_SUITE_P(EverySymbol, StripCounts,
                         testing::Values(StripCountCase{0, {14, 14, 13}},
                                         StripCountCase{1, {4, 4, 3}}, StripCountCase{2, {9, 5, 1}},
                                         StripCountCase{3, {4, 2, 7}}, StripCountCase{4, {1, 4, 7}},
                                         StripCountCase{5, {2, 1, 3}}, StripCountCase{6, {1, 4, 2}},
                                         StripCountCase{7, {2, 3, 1}},
                                         StripCountCase{8, {1, 1, 1}}));

// Position is 64 bits wide so that the cases can step one beyond either end of the 32-bit range.
struct WrapCase {
    int64_t Position;
    int32_t Read;
};

class WrapRule : public testing::TestWithParam<WrapCase> {};

// Zero and everything below it read stop 38, so this is no plain remainder: -1 gives 38, not 37.
// Above the strip it goes round: 39 gives 1, 76 gives 38, and INT32_MAX, which is 38 * 56512727 +
// 21, gives 21.
TEST_P(WrapRule, PositionReadStaysOnTheStrip) {
    const auto& c = GetParam();
    EXPECT_EQ(WrapPosition(c.Position), c.Read) << "position " << c.Position;
    for (int reel = 1; reel <= 3; ++reel)
        EXPECT_EQ(StopText(ReelStrip(reel), c.Position), StopText(ReelStrip(reel), c.Read))
            << "reel " << reel << " position " << c.Position;
}

// 0..39 come from play; the rest only from a damaged stored stop.
INSTANTIATE_TEST_SUITE_P(Positions, WrapRule,
                         testing::Values(WrapCase{1, 1}, WrapCase{17, 17}, WrapCase{38, 38},
                                         WrapCase{39, 1}, WrapCase{0, 38}, WrapCase{-1, 38},
                                         WrapCase{INT32_MIN, 38},
                                         WrapCase{int64_t{INT32_MIN} - 1, 38}, WrapCase{40, 2},
                                         WrapCase{76, 38}, WrapCase{77, 1}, WrapCase{INT32_MAX, 21},
                                         WrapCase{int64_t{INT32_MAX} + 1, 22}));

// A window shows the stops on either side of the middle one, so position 0 has to read stop 38 and
// position 39 stop 1.
TEST(StopLookups, NeighboursOfTheStripEnds) {
    EXPECT_EQ(StopText(Reel1, 0), "LIT");
    EXPECT_EQ(StopText(Reel1, 39), "BAR");
    // Reel 3 at stop 1: blank, 3BAR, LIT from top to bottom.
    EXPECT_EQ(StopText(Reel3, 0), "");
    EXPECT_EQ(StopText(Reel3, 1), "3BAR");
    EXPECT_EQ(StopText(Reel3, 2), "LIT");
    // Reel 1 at stop 38: blank, LIT, BAR.
    EXPECT_EQ(StopText(Reel1, 37), "");
    EXPECT_EQ(StopText(Reel1, 38), "LIT");
    EXPECT_EQ(StopText(Reel1, 39), "BAR");
}

// StripCounts shows that there is one jackpot on each reel; this fixes where it stands.
TEST(StopLookups, EachStripHoldsOneJackpotWhereExpected) {
    const std::pair<const TStrip*, int> jackpots[] = {{&Reel1, 2}, {&Reel2, 13}, {&Reel3, 5}};
    for (const auto& [strip, position] : jackpots) {
        EXPECT_EQ(StopText(*strip, position), "JP");
        EXPECT_EQ(StopValue(*strip, position), 10000);
    }
    EXPECT_EQ(StopValue(Reel2, 13), 10000);
    EXPECT_EQ(StopValue(Reel2, 1), 0);
}
