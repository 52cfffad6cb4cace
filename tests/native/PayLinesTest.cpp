/*
 * Checks the pay rules at two levels. LinePay, which takes three symbol values, is compared with
 * the hand-written pay table over every combination of symbols; LineWin, which takes three reel
 * stops and a line number, is compared with amounts worked out for given stops. The table speaks
 * in symbol codes, so V turns a code into the value LinePay expects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include "machine/PayLines.h"
#include "machine/Reels.h"
#include "support/PayTable.h"

namespace {
using namespace paytable;

int32_t V(int code) {
    return SymbolValues[code];
}

// Blank is tested first and gets its own word instead of being looked up in SymbolNames.
std::string Names(std::array<int, 3> codes) {
    std::ostringstream out;
    for (int c : codes) out << (c == Blank ? "blank" : SymbolNames[c]) << ' ';
    return out.str();
}
} // namespace

class PayingCombinations : public testing::TestWithParam<PayingCombination> {};

TEST_P(PayingCombinations, EveryArrangementPaysTheSame) {
    auto codes = GetParam().Codes;
    // next_permutation only moves forward to the last order, so an unsorted start would skip
    // arrangements. Three different symbols give 6, a pair 3 and a triple 1.
    std::sort(codes.begin(), codes.end());
    do {
        EXPECT_EQ(LinePay(V(codes[0]), V(codes[1]), V(codes[2])), GetParam().Pay)
            << "line " << Names(codes);
    } while (std::next_permutation(codes.begin(), codes.end()));
}

INSTANTIATE_TEST_SUITE_P(PayTable, PayingCombinations, testing::ValuesIn(PayTable));

TEST(LinePay, OnlyTheTabledCombinationsPayAnd116ArrangementsInAll) {
    std::map<std::array<int, 3>, int32_t> expected;
    // Keys are the codes as the table lists them, and the lookup below uses sorted codes, so each
    // table row must list its codes in ascending order to be found.
    for (const auto& row : PayTable) expected[row.Codes] = row.Pay;
    ASSERT_EQ(expected.size(), 39u);
    int paying = 0;
    for (int a = 0; a < SymbolCount; ++a)
        for (int b = 0; b < SymbolCount; ++b)
            for (int c = 0; c < SymbolCount; ++c) {
                std::array<int, 3> key = {a, b, c};
                const int32_t pay = LinePay(V(a), V(b), V(c));
                std::sort(key.begin(), key.end());
                const auto found = expected.find(key);
                EXPECT_EQ(pay, found == expected.end() ? 0 : found->second)
                    << "line " << Names({a, b, c});
                if (pay > 0) ++paying;
            }
    // Counts arrangements, not combinations: the 39 table rows spread out to 116 ordered triples.
    EXPECT_EQ(paying, 116);
}

struct StopsCase {
    int32_t Stops[3];
    int32_t Pays[8];
};

class WorkedStops : public testing::TestWithParam<StopsCase> {};

TEST_P(WorkedStops, EachLinePaysAsWorkedOut) {
    const auto& c = GetParam();
    TArray1<int32_t, 3> stops;
    // The machine's array counts reels from 1, the case's plain array from 0.
    for (int r = 1; r <= 3; ++r) stops[r] = c.Stops[r - 1];
    for (int k = 1; k <= PayLineCount; ++k)
        EXPECT_EQ(LineWin(stops, k), c.Pays[k - 1]) << "line " << k << " at stops " << c.Stops[0]
                                                    << ", " << c.Stops[1] << ", " << c.Stops[2];
}

// Stops 1 and 38 are the ends of the strip, where a neighbouring position wraps round to the other
// end.
INSTANTIATE_TEST_SUITE_P(Stops, WorkedStops,
                         testing::Values(StopsCase{{17, 13, 10}, {200, 5, 0, 100, 0, 5, 0, 5}},
                                         StopsCase{{2, 13, 5}, {10000, 0, 0, 0, 0, 0, 0, 0}},
                                         // 7, 7, JP on the rising diagonal only: reel 3 is
                                         // read one above its stop there
                                         StopsCase{{1, 3, 9}, {0, 0, 0, 0, 800, 0, 0, 0}},
                                         StopsCase{{1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
                                         StopsCase{{38, 38, 38}, {0, 0, 0, 0, 0, 0, 0, 0}}));

// Every stop of a reel is tried, and one absent from the map must pay 0; on reel 3, for example,
// stop 2 pays 2 and stops 10 and 11 pay 5.
TEST(LineWin, ColumnLinesPayOnlyAtTheirFewStops) {
    // Line 6 reads reel 1 alone, line 7 reel 2, line 8 reel 3.
    const std::map<int, int32_t> expected[3] = {{{17, 5}}, {{37, 5}}, {{2, 2}, {10, 5}, {11, 5}}};
    for (int reel = 1; reel <= 3; ++reel)
        for (int32_t stop = 1; stop <= StripLength; ++stop) {
            TArray1<int32_t, 3> stops;
            // The other two reels rest at stop 1; a column line does not read them, but they need
            // a valid value.
            stops[1] = stops[2] = stops[3] = 1;
            stops[reel] = stop;
            const auto found = expected[reel - 1].find(stop);
            EXPECT_EQ(LineWin(stops, 5 + reel),
                      found == expected[reel - 1].end() ? 0 : found->second)
                << "reel " << reel << " stop " << stop;
        }
}

TEST(LineWin, DamagedStopsAtTheIntegerLimitsReadInsideTheStrip) {
    TArray1<int32_t, 3> stops;
    // INT32_MAX has no int32_t above it and INT32_MIN none below, so a plain step to a
    // neighbouring position would overflow; 40 is just past the 38 stops. Which symbols are read
    // is left open.
    stops[1] = INT32_MAX;
    stops[2] = INT32_MIN;
    stops[3] = 40;
    for (int k = 1; k <= PayLineCount; ++k) EXPECT_GE(LineWin(stops, k), 0) << "line " << k;
}
