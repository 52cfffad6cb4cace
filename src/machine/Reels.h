#pragma once
// The nine symbols, the three reel strips and the lookups that turn a strip position
// into what a reel cell shows or what the pay rule weighs.
#include <array>
#include <cstdint>
#include <string>

constexpr int SymbolCount = 9;
constexpr int StripLength = 38;

extern const std::array<const char*, SymbolCount> SymbolNames; // code 0 (blank) is ""
extern const std::array<int32_t, SymbolCount> SymbolValues;

using TStrip = std::array<uint8_t, StripLength>; // symbol codes, position 1 at index 0
extern const TStrip Reel1;
extern const TStrip Reel2;
extern const TStrip Reel3;

// Strip of reel 1..3.
const TStrip& ReelStrip(int reel);

// The position actually read for a requested one: 39 reads 1 and anything below 1 reads 38,
// which covers the neighbours of every stop in play. A larger position can only come from a
// damaged stored stop; it is reduced into 1..38 the same way (40 reads 2), so no lookup ever
// leaves the strip. Wide so that a stop's neighbours never overflow.
int32_t WrapPosition(int64_t position);

std::string StopText(const TStrip& strip, int64_t position);
// A symbol's name as a player reads or hears it: the blank, which shows nothing, is "blank".
std::string SymbolInWords(const std::string& name);
int32_t StopValue(const TStrip& strip, int64_t position);
