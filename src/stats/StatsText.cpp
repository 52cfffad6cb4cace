/*
 * Renders the statistics as text for a table, a screen reader and the clipboard. Rows pairs each
 * name with a function that formts one column's value; StatsFigures runs it on this run and on all
 * time, and SpokenFigures and StatsText rearrange the result, so a row added there reaches all
 * three. The columns keep one order throughout, this run first. The credit and return sentences
 * come from the picture functions, which in turn use Share and PercentText from here.
 */
#include "stats/StatsText.h"

#include <cstdio>
#include <functional>

#include "common/NumText.h"
#include "history/HistoryText.h"
#include "stats/StatsOdds.h"
#include "stats/StatsPictures.h"

namespace {
const char* const LineEnd = "\r\n";
// Lower case for use within a line; the order must match the values StatsFigures fills in.
const char* const ColumnWords[StatsColumnCount] = {"this run", "all time"};

std::string Counted(int64_t count, const char* one, const char* many) {
    return GroupedNumText(count) + " " + (count == 1 ? one : many);
}

// A share, or what stands in its place while nothing was counted.
std::string PercentOr(bool counted, double share, const char* none) {
    return counted ? PercentText(share) : none;
}

// "12 of 25 (48.0 %)".
std::string PicksText(int64_t picks, int64_t known) {
    // Without known picks there is no whole to take a share of, so the count stands alone.
    if (known == 0) return GroupedNumText(picks);
    return GroupedNumText(picks) + " of " + GroupedNumText(known) + " (" +
           PercentText(Share(picks, known)) + ")";
}

// "added 120", "took 340", "none".
std::string GainText(int64_t gain) {
    if (gain > 0) return "added " + GroupedNumText(gain);
    if (gain < 0) return "took " + GroupedNumText(-gain);
    return "none";
}

using TValue = std::function<std::string(const TStatsColumn&)>;
struct TRow {
    const char* Name;
    TValue Value;
};

const std::vector<TRow>& Rows() {
    // Static, so that the lambdas below can use them without a capture.
    static const char* const NoSpin = "no spins yet";
    static const char* const NoPick = "no picks yet";
    static const std::vector<TRow> rows = {
        {"Spins", [](const TStatsColumn& c) { return GroupedNumText(c.Spins); }},
        {"Bet in all", [](const TStatsColumn& c) { return GroupedNumText(c.Bet); }},
        {"Won in all, as offered", [](const TStatsColumn& c) { return GroupedNumText(c.Won); }},
        {"Return",
         [](const TStatsColumn& c) { return PercentOr(c.Bet > 0, Share(c.Won, c.Bet), NoSpin); }},
        {"Exact return for the settings played",
         [](const TStatsColumn& c) {
             // Arguments are worked out before PercentOr looks at its flag, so this makes the
             // tally, and may pass an empty mix, even while nothing was bet.
             return PercentOr(c.Bet > 0, ExactReturn(ExactTally(), MixOf(c)), NoSpin);
         }},
        {"Hit rate",
         [](const TStatsColumn& c) {
             return PercentOr(c.SeenSpins() > 0, Share(c.Hits, c.SeenSpins()), NoSpin);
         }},
        {"Exact hit rate for the settings played",
         [](const TStatsColumn& c) {
             return PercentOr(c.SeenSpins() > 0, ExactHitRate(ExactTally(), MixOf(c)), NoSpin);
         }},
        {"Biggest win", [](const TStatsColumn& c) { return GroupedNumText(c.BiggestWin); }},
        {"Longest run without a win",
         [](const TStatsColumn& c) { return Counted(c.LongestDry, "spin", "spins"); }},
        {"Double games", [](const TStatsColumn& c) { return GroupedNumText(c.DoubleGames); }},
        {"Picks won",
         [](const TStatsColumn& c) { return PicksText(c.KnownPicks().Won, c.KnownPicks().All()); }},
        {"Exact chance of a won pick",
         [](const TStatsColumn& c) {
             return PercentOr(c.KnownPicks().All() > 0, ExactPickShares(c).Won, NoPick);
         }},
        {"Picks tied",
         [](const TStatsColumn& c) { return PicksText(c.KnownPicks().Tie, c.KnownPicks().All()); }},
        {"Exact chance of a tie",
         [](const TStatsColumn& c) {
             return PercentOr(c.KnownPicks().All() > 0, ExactPickShares(c).Tie, NoPick);
         }},
        {"Picks lost",
         [](const TStatsColumn& c) {
             return PicksText(c.KnownPicks().Lost, c.KnownPicks().All());
         }},
        {"Exact chance of a lost pick",
         [](const TStatsColumn& c) {
             return PercentOr(c.KnownPicks().All() > 0, ExactPickShares(c).Lost, NoPick);
         }},
        {"The double game added or took",
         [](const TStatsColumn& c) { return GainText(c.DoubleGain); }},
        {"Coins in", [](const TStatsColumn& c) { return GroupedNumText(c.CoinsIn); }},
        {"Paid out", [](const TStatsColumn& c) { return GroupedNumText(c.PaidOut); }},
    };
    return rows;
}

// What a restart could not tell, shown only where there is some.
const std::vector<TRow>& NotRecordedRows() {
    // StatsFigures picks these by position, 0 for spins and 1 for picks, so their order matters.
    static const std::vector<TRow> rows = {
        {"Spins not recorded", [](const TStatsColumn& c) { return GroupedNumText(c.Unseen); }},
        {"Picks not recorded",
         [](const TStatsColumn& c) { return GroupedNumText(c.UnknownPicks); }},
    };
    return rows;
}
} // namespace

double Share(int64_t part, int64_t whole) {
    // Both sides become double first; whole-number division would turn 1 of 4 into 0 instead of
    // 0.25.
    return whole == 0 ? 0 : static_cast<double>(part) / static_cast<double>(whole);
}

// Prints the number first, then groups the digits before the point: a share of 12.5 prints as
// "1250.0", its whole part "1250" becomes "1,250", and the result is "1,250.0 %".
std::string PercentText(double share) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", 100 * share);
    const std::string digits = text;
    const size_t point = digits.find('.');
    if (point == std::string::npos) return digits + " %"; // not a number, or out of range
    // The sign is kept apart because the whole part would lose it at zero: -0.0004 prints as
    // "-0.0", and "-0" read as a number is just 0.
    const bool negative = digits[0] == '-';
    std::string whole = digits.substr(negative ? 1 : 0, point - (negative ? 1 : 0));
    // Eighteen digits always fit the 64-bit result of std::stoll, which throws when a value does
    // not fit; longer numbers stay ungrouped.
    if (whole.size() > 18) return digits + " %";
    return (negative ? "-" : "") + GroupedNumText(std::stoll(whole)) + digits.substr(point) + " %";
}

std::array<std::string, StatsColumnCount> StatsColumnHeadings(const TStatistics& stats) {
    // The first ten characters are the date, as in "2026-12-14"; an unknown start leaves the
    // heading bare.
    const std::string since =
        stats.Began.Known() ? ", since " + TimeText(stats.Began).substr(0, 10) : "";
    return {"This run", "All time" + since};
}

std::vector<TFigure> StatsFigures(const TStatistics& stats) {
    std::vector<TFigure> figures;
    const auto add = [&](const TRow& row) {
        figures.push_back({row.Name, {row.Value(stats.Run), row.Value(stats.AllTime)}});
    };
    for (const TRow& row : Rows()) add(row);
    // The all-time count alone decides, and the row then shows both columns, so this run's value
    // may well be 0.
    if (stats.AllTime.Unseen > 0) add(NotRecordedRows()[0]);
    if (stats.AllTime.UnknownPicks > 0) add(NotRecordedRows()[1]);
    return figures;
}

std::vector<TSpokenFigure> SpokenFigures(const TStatistics& stats) {
    std::vector<TSpokenFigure> spoken;
    // Both values of a figure follow each other: "Spins, this run" comes right before "Spins, all
    // time".
    for (const TFigure& figure : StatsFigures(stats))
        for (int column = 0; column < StatsColumnCount; ++column)
            spoken.push_back({figure.Name + ", " + ColumnWords[column],
                              figure.Values[static_cast<size_t>(column)]});
    return spoken;
}

std::string StatsText(const TStatistics& stats) {
    const auto headings = StatsColumnHeadings(stats);
    std::string text = "Statistics: " + headings[0] + "; " + headings[1] + LineEnd;
    for (const TFigure& figure : StatsFigures(stats))
        text += figure.Name + ": " + ColumnWords[0] + " " + figure.Values[0] + ", " +
                ColumnWords[1] + " " + figure.Values[1] + LineEnd;
    text += "Credit: " + CreditSentence(CreditPicture(stats)) + LineEnd;
    // No band points: the sentence needs the band at the spins so far, not the curve.
    text += "Return: " + ReturnSentence(ReturnPicture(stats, 0)) + LineEnd;
    return text;
}
