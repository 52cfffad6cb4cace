/*
 * Works out what a set of stops pays. PayLineCells says which cells form a line, CellValue reads
 * their symbol values from the strips, and LinePay weighs the three values. LineWin does this for
 * one line, and PlayedLinesPay adds up the lines in play.
 */
#include "machine/PayLines.h"

#include <cassert>

#include "machine/Reels.h"

// The order decides what a line setting buys: 3 lines play the three rows, and the columns need 6
// or more.
const std::array<std::array<TCell, 3>, PayLineCount> PayLineCells = {{
    {{{1, 2}, {2, 2}, {3, 2}}}, // middle row
    {{{1, 1}, {2, 1}, {3, 1}}}, // top row
    {{{1, 3}, {2, 3}, {3, 3}}}, // bottom row
    {{{1, 1}, {2, 2}, {3, 3}}}, // falling diagonal
    {{{1, 3}, {2, 2}, {3, 1}}}, // rising diagonal
    {{{1, 1}, {1, 2}, {1, 3}}}, // column of reel 1
    {{{2, 1}, {2, 2}, {2, 3}}}, // column of reel 2
    {{{3, 1}, {3, 2}, {3, 3}}}, // column of reel 3
}};

namespace {
constexpr int32_t Blank = 0, Lit = 2, Jp = 10000;
} // namespace

int32_t LinePay(int32_t a, int32_t b, int32_t c) {
    // Three alike are settled first, so every branch below can count on at least one value
    // differing.
    if (a == b && b == c) {
        if (a == Lit) return 6;
        if (a == Blank) return 0;
        return a;
    }
    if (a == Lit) {
        if (IsBarValue(b) && IsBarValue(c)) return 2;
        if (b == Lit || c == Lit) {
            if (b == Jp || c == Jp) return 40;
            if (IsBarValue(b) || IsBarValue(c)) return 4;
            return 0;
        }
        return (b == Jp && c == Jp) ? 20 : 0;
    }
    if (IsBarValue(a)) {
        if ((b == a && c == Jp) || (c == a && b == Jp)) return 10 * a;
        if (IsBarValue(b) && IsBarValue(c)) return 5;
        if (b == Lit) return c == Lit ? 4 : IsBarValue(c) ? 2 : 0;
        if (c == Lit) return IsBarValue(b) ? 2 : 0;
        return 0;
    }
    if (IsSevenValue(a)) {
        if ((b == a && c == Jp) || (c == a && b == Jp)) return 10 * a;
        if (IsSevenValue(b) && IsSevenValue(c)) return 50;
        return 0;
    }
    if (a == Jp) {
        // A pair beside Jp pays ten times its value wherever Jp stands: (10000, 10, 10) gives 100,
        // as (10, 10, 10000) does above. The lower bound keeps out a pair of blanks.
        if (b == c && b >= Lit && b <= 320) return b == Lit ? 40 : 10 * b;
        if ((b == Jp || c == Jp) && (b == Lit || c == Lit)) return 20;
        return 0;
    }
    return 0;
}

int32_t CellValue(const TArray1<int32_t, 3>& stops, TCell cell) {
    return StopValue(ReelStrip(cell.Reel), int64_t{stops[cell.Reel]} + (cell.Row - 2));
}

int32_t LineWin(const TArray1<int32_t, 3>& stops, int k) {
    assert(k >= 1 && k <= PayLineCount);
    const auto& cells = PayLineCells[static_cast<size_t>(k - 1)];
    return LinePay(CellValue(stops, cells[0]), CellValue(stops, cells[1]),
                   CellValue(stops, cells[2]));
}

int32_t PlayedLinesPay(const TArray1<int32_t, 3>& stops, int32_t lines) {
    int32_t total = 0;
    for (int k = 1; k <= PayLineCount; ++k)
        if (LinePlayed(k, lines)) total += LineWin(stops, k);
    return total;
}
