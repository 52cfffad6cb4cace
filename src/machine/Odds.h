#pragma once
// Exact odds of the reels. Every spin adds a random offset to the three stops, so in the long
// run each of the 38 x 38 x 38 windows comes up equally often: the true figures are those of
// all windows counted once each, with the game's own pay code.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "machine/PayLines.h"
#include "machine/Reels.h"

// Symbol codes on a line, in ascending order: every arrangement of them pays the same.
using TCombination = std::array<int, 3>;

// How many windows give one total pay.
struct TPayCount {
    int32_t Pay;
    int64_t Windows;
};

// Figures of playing lines 1..L, for one line setting L. Pays are before the multiplier, which
// scales bet and win alike and so changes no ratio.
struct TLineSettingTally {
    int64_t PaySum = 0;       // total pay of the played lines, summed over all windows
    int64_t PaySquareSum = 0; // the same for its square
    int64_t Hits = 0;         // windows in which at least one played line pays
    int32_t Largest = 0;      // the largest total pay of one window
    // The law of one spin's pay: every total pay that some window gives, ascending, 0 first.
    std::vector<TPayCount> Law;
};

struct TWindowTally {
    int64_t Windows = 0;                                  // 54,872
    std::array<TLineSettingTally, PayLineCount> Settings; // line setting L at index L-1
    // For each paying combination: in how many windows it stands on line k (index k-1).
    std::map<TCombination, std::array<int64_t, PayLineCount>> LineHits;
};

// Evaluates every line of every window with LineWin.
TWindowTally TallyWindows();

// The return to player of line setting L as the exact fraction PaySum / (Windows x L), in
// lowest terms.
struct TReturn {
    int64_t Numerator = 0;
    int64_t Denominator = 1;
    double Percent() const { return 100.0 * static_cast<double>(Numerator) / Denominator; }
};
TReturn ReturnToPlayer(const TWindowTally& tally, int lines);

// The combination a line's three values form; values identify their symbols.
TCombination CombinationOf(int32_t a, int32_t b, int32_t c);
