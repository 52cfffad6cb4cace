// The par sheet's figures against counts made here another way: per-reel symbol counts and
// the pay table written out by hand for the rows, each reel's own 38 columns for the column
// lines, and a hand count over the 52 cards for the double game.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "DoubleOdds.h"
#include "ParSheet.h"
#include "machine/Odds.h"
#include "machine/Reels.h"
#include "support/PayTable.h"

// Fractions in failure messages as "23/51".
void PrintTo(const TFraction& f, std::ostream* out) {
    *out << f.Text();
}

namespace {
constexpr int N = 38;

// Pay of three symbol codes in any order, from the hand-written table.
int32_t TablePay(int a, int b, int c) {
    static const auto pays = [] {
        std::array<std::array<std::array<int32_t, SymbolCount>, SymbolCount>, SymbolCount> all{};
        for (const auto& row : paytable::PayTable) {
            auto codes = row.Codes;
            do {
                all[codes[0]][codes[1]][codes[2]] = row.Pay;
            } while (std::next_permutation(codes.begin(), codes.end()));
        }
        return all;
    }();
    return pays[a][b][c];
}

// Symbol code at any index of a strip, counted from 0 and wrapping round.
int At(const TStrip& strip, int index) {
    return strip[static_cast<size_t>(((index % N) + N) % N)];
}

struct TCounts {
    int64_t Count[3][SymbolCount] = {};
    TCounts() {
        for (int reel = 0; reel < 3; ++reel)
            for (int i = 0; i < N; ++i) ++Count[reel][At(ReelStrip(reel + 1), i)];
    }
};

// What one row line gives summed over all windows: each reads one position per reel, and as
// the stops run through all windows every triple of positions comes up once.
struct TRowLine {
    int64_t PaySum = 0, PaySquareSum = 0, Hits = 0;
    int32_t Largest = 0;
};
TRowLine RowLine() {
    const TCounts counts;
    TRowLine row;
    for (int a = 0; a < SymbolCount; ++a)
        for (int b = 0; b < SymbolCount; ++b)
            for (int c = 0; c < SymbolCount; ++c) {
                const int64_t ways = counts.Count[0][a] * counts.Count[1][b] * counts.Count[2][c];
                const int64_t pay = TablePay(a, b, c);
                row.PaySum += ways * pay;
                row.PaySquareSum += ways * pay * pay;
                if (pay > 0 && ways > 0) {
                    row.Hits += ways;
                    row.Largest = std::max(row.Largest, static_cast<int32_t>(pay));
                }
            }
    return row;
}

// A column line summed over all windows: its own reel's 38 columns, times the 38 x 38 stops
// of the other two reels.
int64_t ColumnPaySum(int reel) {
    const TStrip& strip = ReelStrip(reel);
    int64_t sum = 0;
    for (int i = 0; i < N; ++i) sum += TablePay(At(strip, i - 1), At(strip, i), At(strip, i + 1));
    return sum * N * N;
}

const TWindowTally& Tally() {
    static const TWindowTally tally = TallyWindows();
    return tally;
}
} // namespace

TEST(ParSheet, OneLineMatchesTheSymbolCountsAndThePayTable) {
    const TRowLine row = RowLine();
    const TLineSettingTally& one = Tally().Settings[0];
    EXPECT_EQ(Tally().Windows, N * N * N);
    EXPECT_EQ(one.PaySum, row.PaySum);
    EXPECT_EQ(one.PaySquareSum, row.PaySquareSum);
    EXPECT_EQ(one.Hits, row.Hits);
    EXPECT_EQ(one.Largest, row.Largest);
    const TReturn rtp = ReturnToPlayer(Tally(), 1);
    EXPECT_EQ(rtp.Numerator, 144367);
    EXPECT_EQ(rtp.Denominator, 54872);
}

TEST(ParSheet, EverySettingsReturnIsItsRowsPlusItsColumns) {
    const int64_t row = RowLine().PaySum;
    int64_t expected = 0;
    for (int lines = 1; lines <= 8; ++lines) {
        expected += lines <= 5 ? row : ColumnPaySum(lines - 5);
        EXPECT_EQ(Tally().Settings[static_cast<size_t>(lines - 1)].PaySum, expected)
            << lines << " lines";
    }
    const TReturn rtp = ReturnToPlayer(Tally(), 8);
    EXPECT_EQ(rtp.Numerator * 8 * N * N * N, expected * rtp.Denominator);
}

TEST(ParSheet, EightLinesMatchAWindowByWindowCount) {
    // Rows 0..2 top to bottom; each line names the row it reads on reels 1, 2, 3, or a column.
    const int rows[5][3] = {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}, {2, 1, 0}};
    int64_t hits = 0, squares = 0;
    int32_t largest = 0;
    for (int s1 = 0; s1 < N; ++s1)
        for (int s2 = 0; s2 < N; ++s2)
            for (int s3 = 0; s3 < N; ++s3) {
                const int stops[3] = {s1, s2, s3};
                auto cell = [&](int reel, int row) {
                    return At(ReelStrip(reel + 1), stops[reel] + row - 1);
                };
                int64_t total = 0;
                for (const auto& r : rows)
                    total += TablePay(cell(0, r[0]), cell(1, r[1]), cell(2, r[2]));
                for (int reel = 0; reel < 3; ++reel)
                    total += TablePay(cell(reel, 0), cell(reel, 1), cell(reel, 2));
                hits += total > 0;
                squares += total * total;
                largest = std::max(largest, static_cast<int32_t>(total));
            }
    const TLineSettingTally& eight = Tally().Settings[7];
    EXPECT_EQ(eight.Hits, hits);
    EXPECT_EQ(eight.PaySquareSum, squares);
    EXPECT_EQ(eight.Largest, largest);
}

TEST(ParSheet, EachCombinationOnTheMiddleRowAsOftenAsTheReelsAllow) {
    const TCounts counts;
    for (const auto& row : paytable::PayTable) {
        auto codes = row.Codes;
        int64_t ways = 0;
        do {
            ways +=
                counts.Count[0][codes[0]] * counts.Count[1][codes[1]] * counts.Count[2][codes[2]];
        } while (std::next_permutation(codes.begin(), codes.end()));
        const auto found = Tally().LineHits.find(row.Codes);
        EXPECT_EQ(found == Tally().LineHits.end() ? 0 : found->second[0], ways)
            << "combination " << row.Codes[0] << " " << row.Codes[1] << " " << row.Codes[2];
    }
}

namespace {
// The double game counted by hand: the dealer's card among `dealers`, the picked card any of
// the other 51; rank is the face, 2 lowest and ace highest.
struct THandCount {
    int64_t Higher = 0, Equal = 0, Lower = 0;
    explicit THandCount(bool nineOrHigher) {
        for (int dealer = 1; dealer <= 52; ++dealer) {
            const int d = (dealer - 1) % 13; // 0 is a 2, 7 a 9, 12 an ace
            if (nineOrHigher && d < 7) continue;
            for (int picked = 1; picked <= 52; ++picked) {
                if (picked == dealer) continue;
                const int p = (picked - 1) % 13;
                (p > d ? Higher : p == d ? Equal : Lower) += 1;
            }
        }
    }
    int64_t All() const { return Higher + Equal + Lower; }
};
} // namespace

TEST(ParSheet, OnePickMatchesAHandCountOverTheDeck) {
    for (bool rule : {false, true}) {
        const THandCount hand(rule);
        // Bet 8: a stake of 79 is below ten bets, 80 is ten bets.
        const int32_t stake = rule ? 80 : 79;
        const TPickOdds odds = OnePick(stake, stake, 8);
        EXPECT_EQ(odds.Higher, TFraction(hand.Higher, hand.All())) << "rule " << rule;
        EXPECT_EQ(odds.Equal, TFraction(hand.Equal, hand.All())) << "rule " << rule;
        EXPECT_EQ(odds.Lower, TFraction(hand.Lower, hand.All())) << "rule " << rule;
        EXPECT_EQ(odds.Return, TFraction(2 * hand.Higher + hand.Equal, hand.All()))
            << "rule " << rule;
    }
    EXPECT_EQ(OnePick(79, 79, 8).Return, TFraction(1)) << "without the rule a pick is fair";
    EXPECT_EQ(OnePick(80, 80, 8).Return, TFraction(23, 51));
}

TEST(ParSheet, DoublingToTheCapMatchesTheHandCountStageByStage) {
    // A tie deals again, so each stage is won with chance higher / (higher + lower).
    const THandCount fair(false), ruled(true);
    const TFraction winFair(fair.Higher, fair.Higher + fair.Lower);
    const TFraction winRuled(ruled.Higher, ruled.Higher + ruled.Lower);
    struct {
        int32_t First;
        int Ruled; // stakes of 80 or more among first x 1, 2, 4, 8, 16, 32
    } cases[] = {{80, 6}, {160, 6}, {79, 5}, {40, 5}, {20, 4}, {3, 1}, {2, 0}};
    for (const auto& c : cases) {
        TFraction expected(64);
        for (int stage = 0; stage < 6; ++stage)
            expected = expected * (stage < 6 - c.Ruled ? winFair : winRuled);
        const TDoublingOdds odds = DoubleToTheCap(c.First, 8);
        EXPECT_EQ(odds.Return, expected) << "first win " << c.First;
        EXPECT_EQ(odds.RuledStakes, c.Ruled) << "first win " << c.First;
    }
}

TEST(ParSheet, CommittedSheetIsWhatTheToolPrints) {
    std::ifstream file(TARVEL_PAR_SHEET, std::ios::binary);
    ASSERT_TRUE(file) << TARVEL_PAR_SHEET;
    std::ostringstream committed;
    committed << file.rdbuf();
    EXPECT_TRUE(committed.str() == ParSheetMarkdown())
        << "docs/par-sheet.md is out of date: run tools/parsheet/regenerate.sh";
}
