#pragma once
// The published par sheet: every figure computed from the game's own rules when it is printed.
#include <string>

#include "machine/Odds.h"

// Standard deviation of the win of one spin, in bets, for line setting L.
double WinDeviation(const TWindowTally& tally, int lines);

// The whole sheet as Markdown, exactly as docs/par-sheet.md holds it.
std::string ParSheetMarkdown();
