#pragma once
// The statistics as a player reads them: each figure's name with its value in both columns,
// whole amounts exact and grouped as sentences say them ("1,240"), shares as percentages with
// one decimal ("91.3 %"), and all of it as plain text for the clipboard.
#include <array>
#include <string>
#include <vector>

#include "stats/Statistics.h"

// `part` over `whole` as a share; 0 when the whole is 0.
double Share(int64_t part, int64_t whole);
// "91.3 %", "1,250.0 %".
std::string PercentText(double share);

constexpr int StatsColumnCount = 2;
// "This run", "All time, since 2026-12-14".
std::array<std::string, StatsColumnCount> StatsColumnHeadings(const TStatistics& stats);

struct TFigure {
    std::string Name;                                 // "Spins"
    std::array<std::string, StatsColumnCount> Values; // this run, all time
};
// Every figure, in the order the window shows them; the exact figures stand beside (below)
// what was achieved: "Return" then "Exact return for the settings played".
std::vector<TFigure> StatsFigures(const TStatistics& stats);

// One value as a screen reader reads it: "Spins, all time" and "1,240".
struct TSpokenFigure {
    std::string Name, Value;
};
std::vector<TSpokenFigure> SpokenFigures(const TStatistics& stats);

// Every figure one line each ("Spins: this run 240, all time 1,240"), then the two pictures'
// sentences, lines ended by CRLF.
std::string StatsText(const TStatistics& stats);
