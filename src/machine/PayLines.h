#pragma once
// The eight pay lines across the 3 x 3 window and the rule that pays one line.
#include <array>
#include <cstdint>

#include "machine/MachineState.h"

constexpr int PayLineCount = 8;
// A spin's pay is multiplied by 1 to this.
constexpr int MultiplierCount = 6;

// A reel cell: reel 1..3 (column, left to right) and row 1..3 (top to bottom).
struct TCell {
    int Reel;
    int Row;
};

// Cells of line 1..8 at index k-1, in the order their values go to LinePay.
extern const std::array<std::array<TCell, 3>, PayLineCount> PayLineCells;

// The two classes of symbols the pay rule pays alike in places, by value: BAR, 2BAR and 3BAR;
// 7, 77 and 777.
inline bool IsBarValue(int32_t value) {
    return value >= 10 && value <= 40;
}
inline bool IsSevenValue(int32_t value) {
    return value >= 80 && value <= 320;
}

// Pay of a line whose three symbols have the values a, b, c (0 = no win). Independent of
// the order of the three values.
int32_t LinePay(int32_t a, int32_t b, int32_t c);

// Value shown in a cell for the given stops; the row picks the stop's neighbour.
int32_t CellValue(const TArray1<int32_t, 3>& stops, TCell cell);

// Pay of line k (1..8) for the given stops, before the multiplier.
int32_t LineWin(const TArray1<int32_t, 3>& stops, int k);

// Line 1 always pays; line k while `lines` played cover it.
inline bool LinePlayed(int k, int32_t lines) {
    return k == 1 || lines >= k;
}

// Pay of the played lines for the given stops, before the multiplier.
int32_t PlayedLinesPay(const TArray1<int32_t, 3>& stops, int32_t lines);
