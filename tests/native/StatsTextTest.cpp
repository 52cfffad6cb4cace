// The statistics as a player reads and hears them: every figure by name in both columns, the
// pictures in one sentence each, and the whole as plain text.
#include <gtest/gtest.h>

#include "stats/StatsPictures.h"
#include "stats/StatsText.h"
#include "support/SampleStats.h"

namespace {
struct PercentCase {
    double Share;
    const char* Text;
};

class PercentTexts : public testing::TestWithParam<PercentCase> {};

TEST_P(PercentTexts, HaveOneDecimalAndGroupedThousands) {
    EXPECT_EQ(PercentText(GetParam().Share), GetParam().Text) << GetParam().Share;
}

// The near-whole shares pin the order of work: rounding comes before grouping. 0.99996 is 99.996 %
// and rounds up to 100.0; 9999.9996 is 999,999.96 % and must carry into a seventh digit, giving
// 1,000,000.0 with a second comma. A share may also be negative and keeps its sign.
INSTANTIATE_TEST_SUITE_P(Shares, PercentTexts,
                         testing::Values(PercentCase{0, "0.0 %"}, PercentCase{0.913, "91.3 %"},
                                         PercentCase{753603.0 / 438976, "171.7 %"},
                                         PercentCase{0.99996, "100.0 %"},
                                         PercentCase{12.5, "1,250.0 %"},
                                         PercentCase{9999.9996, "1,000,000.0 %"},
                                         PercentCase{-0.5, "-50.0 %"}));

// The figures of the sample, this run and all time alike, as the window lists them.
TEST(StatsFigures, NameEveryFigureWithBothValues) {
    const TStatistics stats = FullStats();
    // The order counts, as the figures are compared by position. Return is 30,000 / 17,250 = 173.9
    // %. The 60 picks are 25 won, 5 tied and 30 lost; the 2 picks not recorded stand outside that
    // total.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Spins", "1,300"},
        {"Bet in all", "17,250"},
        {"Won in all, as offered", "30,000"},
        {"Return", "173.9 %"},
        {"Exact return for the settings played", "178.3 %"},
        {"Hit rate", "31.0 %"},
        {"Exact hit rate for the settings played", "42.3 %"},
        {"Biggest win", "20,000"},
        {"Longest run without a win", "23 spins"},
        {"Double games", "30"},
        {"Picks won", "25 of 60 (41.7 %)"},
        {"Exact chance of a won pick", "38.4 %"},
        {"Picks tied", "5 of 60 (8.3 %)"},
        {"Exact chance of a tie", "5.9 %"},
        {"Picks lost", "30 of 60 (50.0 %)"},
        {"Exact chance of a lost pick", "55.8 %"},
        {"The double game added or took", "took 1,200"},
        {"Coins in", "52,000"},
        {"Paid out", "48,000"},
        {"Spins not recorded", "10"},
        {"Picks not recorded", "2"},
    };
    const std::vector<TFigure> figures = StatsFigures(stats);
    // Must stop the test here on a mismatch, since the loop indexes both lists by the figures'
    // count.
    ASSERT_EQ(figures.size(), expected.size());
    for (size_t i = 0; i < figures.size(); ++i) {
        EXPECT_EQ(figures[i].Name, expected[i].first);
        EXPECT_EQ(figures[i].Values[0], expected[i].second) << figures[i].Name;
        EXPECT_EQ(figures[i].Values[1], expected[i].second) << figures[i].Name;
    }
    EXPECT_EQ(StatsColumnHeadings(stats),
              (std::array<std::string, 2>{"This run", "All time, since 2026-12-14"}));
}

TEST(StatsFigures, SayWhatIsNotCountedYet) {
    // Neither a state nor a date is given, so every count is zero and the heading further down has
    // no "since" to add.
    const TStatistics stats = TStatistics::StartingAt({}, {});
    for (const TFigure& figure : StatsFigures(stats)) {
        const std::string& value = figure.Values[0];
        // A ratio with nothing to divide by has to say so in words: "0.0 %" is not accepted here,
        // as it would read like a measured result.
        const bool none = value == "0" || value == "0 spins" || value == "none" ||
                          value == "no spins yet" || value == "no picks yet";
        EXPECT_TRUE(none) << figure.Name << ": " << value;
    }
    EXPECT_EQ(StatsColumnHeadings(stats)[1], "All time");
}

// A screen reader hears each value with its figure's name and its column's.
TEST(StatsFigures, AreSpokenAsANameAndAValue) {
    const TStatistics stats = FullStats();
    const std::vector<TSpokenFigure> spoken = SpokenFigures(stats);
    // Two entries for each figure, this run's before all time's, so figure i is spoken at 2i and
    // 2i + 1.
    ASSERT_EQ(spoken.size(), 2 * StatsFigures(stats).size());
    EXPECT_EQ(spoken[0].Name, "Spins, this run");
    EXPECT_EQ(spoken[1].Name, "Spins, all time");
    EXPECT_EQ(spoken[1].Value, "1,300");
    for (const TSpokenFigure& figure : spoken) EXPECT_FALSE(figure.Value.empty()) << figure.Name;
}

TEST(CreditPicture, IsToldInOneSentence) {
    TStatistics stats;
    // A full trail whose credits run from 100 to 149 over and over. The two entries changed below
    // lie outside that range, so the lowest and highest can come only from them.
    for (int i = 0; i < CreditTrailLength; ++i) stats.Credits.push_back({100 + i % 50, 0, 0});
    stats.Credits[17].Credit = 40;
    stats.Credits[150] = {900, 500, 0};
    stats.Now.Credit = 250;
    const TCreditPicture picture = CreditPicture(stats);
    // The 200 trail entries and one more point for the credit now, which the sentence does not
    // count as a spin.
    EXPECT_EQ(picture.Points.size(), 201u);
    EXPECT_EQ(picture.Points[150].CoinsIn, 500) << "a coin is marked where it came";
    EXPECT_EQ(CreditSentence(picture),
              "credit 250 now, lowest 40 and highest 900 over the last 200 spins");
    EXPECT_EQ(CreditSentence(CreditPicture(TStatistics{})), "credit 0 now, no spins yet");
}

TEST(ReturnPicture, IsToldInOneSentence) {
    // Built by hand, so the sentence is tested apart from the band's calculation. The return stays
    // at 0.913 while the range moves around it.
    TReturnPicture picture;
    picture.Achieved = {{1240, 0.913}};
    picture.Now.Low = 0.5, picture.Now.High = 1.5;
    EXPECT_EQ(ReturnSentence(picture),
              "return so far 91.3 % over 1,240 spins, inside the usual range");
    // The range is now 0.95 to 1.5, which leaves 0.913 under its lower end.
    picture.Now.Low = 0.95;
    EXPECT_EQ(ReturnSentence(picture),
              "return so far 91.3 % over 1,240 spins, below the usual range");
    picture.Now.Low = 0.2, picture.Now.High = 0.9;
    EXPECT_EQ(ReturnSentence(picture),
              "return so far 91.3 % over 1,240 spins, above the usual range");
    EXPECT_EQ(ReturnSentence(TReturnPicture{}), "return so far: no spins yet");
}

// The sample's figures as a picture: its trail at every 16th spin, then now, and its band.
TEST(ReturnPicture, FollowsTheTrailToNow) {
    const TStatistics stats = FullStats();
    const TReturnPicture picture = ReturnPicture(stats, 3);
    // 1,290 recorded spins hold 80 full steps of 16, the last at 1,280; the point for now makes
    // 81. The 10 spins not recorded are left out, so the picture ends at 1,290 and not 1,300.
    ASSERT_EQ(picture.Achieved.size(), 81u);
    EXPECT_EQ(picture.Achieved[0].Spins, 16);
    EXPECT_DOUBLE_EQ(picture.Achieved[0].Return, 23.0 / 13);
    EXPECT_EQ(picture.Achieved.back().Spins, 1290);
    EXPECT_DOUBLE_EQ(picture.Achieved.back().Return, 30000.0 / 17250);
    // A loose tolerance, because 1.783 is itself the rounded 178.3 % of the figures' list.
    EXPECT_NEAR(picture.Exact, 1.783, 0.0005);
    EXPECT_LT(picture.Now.Low, picture.Exact);
    EXPECT_GT(picture.Now.High, picture.Exact);
    // The second argument sets how many points the band gets, and its last one falls on the same
    // spin as the trail's.
    ASSERT_EQ(picture.Band.size(), 3u);
    EXPECT_EQ(picture.Band.back().Spins, 1290);
    EXPECT_EQ(ReturnSentence(picture),
              "return so far 173.9 % over 1,290 spins, inside the usual range");
}

TEST(StatsText, IsEveryFigureThenBothPicturesOneLineEach) {
    const TStatistics stats = FullStats();
    const std::string text = StatsText(stats);
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        // Has to end the test: npos + 2 wraps round to 1, and the loop would read the text again
        // without end.
        ASSERT_NE(end, std::string::npos) << "every line ends with CRLF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    const size_t figures = StatsFigures(stats).size();
    // One heading line, the figures, then the credit and return sentences, which therefore sit at
    // figures + 1 and figures + 2.
    ASSERT_EQ(lines.size(), 1 + figures + 2);
    EXPECT_EQ(lines[0], "Statistics: This run; All time, since 2026-12-14");
    EXPECT_EQ(lines[1], "Spins: this run 1,300, all time 1,300");
    EXPECT_EQ(lines[figures + 1],
              "Credit: credit 1,234 now, lowest 1,000 and highest 2,393 over the last 200 spins");
    EXPECT_EQ(lines[figures + 2],
              "Return: return so far 173.9 % over 1,290 spins, inside the usual range");
}
} // namespace
