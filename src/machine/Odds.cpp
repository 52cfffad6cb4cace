/*
 * Finds the exact odds by counting all 54,872 windows rather than by drawing at random. In each
 * window the lines are added one after another, so the running total after line k is the pay of
 * playing k lines, and one pass fills all eight settings. Counts go into flat tables first and are
 * then moved to the ordered Law and LineHits. ReturnToPlayer needs such a finished tally.
 */
#include "machine/Odds.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// A symbol's code is its index in SymbolValues. A value not found there would give 9, one past the
// last code, so callers must pass real symbol values.
int CodeOf(int32_t value) {
    const auto found = std::find(SymbolValues.begin(), SymbolValues.end(), value);
    return static_cast<int>(found - SymbolValues.begin());
}
} // namespace

TCombination CombinationOf(int32_t a, int32_t b, int32_t c) {
    TCombination codes = {CodeOf(a), CodeOf(b), CodeOf(c)};
    std::sort(codes.begin(), codes.end());
    return codes;
}

TWindowTally TallyWindows() {
    TWindowTally tally;
    // Hits by combination, indexed by its three codes; kept flat while counting, for speed.
    constexpr int Kinds = SymbolCount * SymbolCount * SymbolCount;
    std::vector<std::array<int64_t, PayLineCount>> hits(Kinds);
    // Windows by total pay, for each line setting; grown as larger totals turn up.
    std::array<std::vector<int64_t>, PayLineCount> byPay;
    TArray1<int32_t, 3> stops;
    for (stops[1] = 1; stops[1] <= StripLength; ++stops[1])
        for (stops[2] = 1; stops[2] <= StripLength; ++stops[2])
            for (stops[3] = 1; stops[3] <= StripLength; ++stops[3]) {
                ++tally.Windows;
                int64_t total = 0;
                for (int k = 1; k <= PayLineCount; ++k) {
                    const int32_t pay = LineWin(stops, k);
                    if (pay > 0) {
                        const auto& cells = PayLineCells[static_cast<size_t>(k - 1)];
                        const TCombination c =
                            CombinationOf(CellValue(stops, cells[0]), CellValue(stops, cells[1]),
                                          CellValue(stops, cells[2]));
                        // The codes are the digits of a base-9 number: 1, 2, 3 give (1 x 9 + 2) x
                        // 9 + 3 = 102. The last loop takes it apart again.
                        const int kind = (c[0] * SymbolCount + c[1]) * SymbolCount + c[2];
                        ++hits[static_cast<size_t>(kind)][static_cast<size_t>(k - 1)];
                    }
                    total += pay;
                    TLineSettingTally& setting = tally.Settings[static_cast<size_t>(k - 1)];
                    setting.PaySum += total;
                    setting.PaySquareSum += total * total;
                    if (total > 0) ++setting.Hits;
                    setting.Largest = std::max(setting.Largest, static_cast<int32_t>(total));
                    std::vector<int64_t>& counts = byPay[static_cast<size_t>(k - 1)];
                    // Pay is the index, so a total of 0 already needs one entry; new entries start
                    // at zero.
                    if (counts.size() <= static_cast<size_t>(total))
                        counts.resize(static_cast<size_t>(total) + 1);
                    ++counts[static_cast<size_t>(total)];
                }
            }
    // Walking the index upwards puts each Law in ascending order of pay, and pays that no window
    // gives are skipped.
    for (size_t k = 0; k < byPay.size(); ++k)
        for (size_t pay = 0; pay < byPay[k].size(); ++pay)
            if (byPay[k][pay] > 0)
                tally.Settings[k].Law.push_back({static_cast<int32_t>(pay), byPay[k][pay]});
    for (int kind = 0; kind < Kinds; ++kind) {
        const auto& counts = hits[static_cast<size_t>(kind)];
        if (std::all_of(counts.begin(), counts.end(), [](int64_t n) { return n == 0; })) continue;
        const TCombination c = {kind / (SymbolCount * SymbolCount),
                                kind / SymbolCount % SymbolCount, kind % SymbolCount};
        tally.LineHits[c] = counts;
    }
    return tally;
}

// `lines` must be 1..8. A tally without windows would make the divisor zero.
TReturn ReturnToPlayer(const TWindowTally& tally, int lines) {
    const int64_t numerator = tally.Settings[static_cast<size_t>(lines - 1)].PaySum;
    const int64_t denominator = tally.Windows * lines;
    const int64_t divisor = std::gcd(numerator, denominator);
    return {numerator / divisor, denominator / divisor};
}
