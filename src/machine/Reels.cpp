/*
 * Holds the symbol tables and reel strips and looks positions up in them. A requested position is
 * wrapped onto the strip, the strip gives a symbol code, and the code indexes the name or value
 * table.
 */
#include "machine/Reels.h"

#include <cassert>

const std::array<const char*, SymbolCount> SymbolNames = {"",  "LIT", "BAR", "2BAR", "3BAR",
                                                          "7", "77",  "777", "JP"};
// Shares its index with SymbolNames: code 8 is "JP" and weighs 10000.
const std::array<int32_t, SymbolCount> SymbolValues = {0, 2, 10, 20, 40, 80, 160, 320, 10000};

// Entries must stay within 0..8, since SymbolAt's result indexes both tables unchecked.
const TStrip Reel1 = {2, 8, 0, 0, 2, 0, 6, 1, 0, 0, 2, 0, 5, 3, 7, 2, 3, 2, 0,
                      5, 0, 2, 0, 1, 0, 3, 0, 2, 7, 2, 0, 1, 4, 0, 3, 2, 0, 1};
const TStrip Reel2 = {0, 7, 5, 0, 2, 0, 0, 1, 0, 6, 0, 4, 8, 0, 3, 6, 0, 1, 0,
                      2, 0, 4, 0, 1, 0, 7, 6, 2, 0, 4, 6, 2, 0, 1, 7, 3, 2, 4};
const TStrip Reel3 = {4, 1, 3, 6, 8, 3, 0, 5, 4, 3, 2, 4, 0, 6, 3, 4, 0, 1, 0,
                      5, 3, 4, 0, 0, 3, 0, 5, 0, 1, 0, 4, 0, 3, 0, 4, 0, 7, 0};

const TStrip& ReelStrip(int reel) {
    assert(reel >= 1 && reel <= 3);
    return reel == 1 ? Reel1 : reel == 2 ? Reel2 : Reel3;
}

int32_t WrapPosition(int64_t position) {
    if (position < 1) return StripLength;
    // Shifting to base 0 and back keeps 38 at 38, while 39 becomes 38 % 38 + 1 = 1.
    return static_cast<int32_t>((position - 1) % StripLength + 1);
}

static uint8_t SymbolAt(const TStrip& strip, int64_t position) {
    return strip[static_cast<size_t>(WrapPosition(position) - 1)];
}

std::string StopText(const TStrip& strip, int64_t position) {
    return SymbolNames[SymbolAt(strip, position)];
}

std::string SymbolInWords(const std::string& name) {
    return name.empty() ? "blank" : name;
}

int32_t StopValue(const TStrip& strip, int64_t position) {
    return SymbolValues[SymbolAt(strip, position)];
}
