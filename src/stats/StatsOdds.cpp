/*
 * Sets exact figures beside a column's counts. ExactTally and ClassChances work theirs out on the
 * first call and keep them from then on; MixOf reduces a column to the line settings it played,
 * and ExactPickShares averages the class chances, weighted by picks.
 */
#include "stats/StatsOdds.h"

const TWindowTally& ExactTally() {
    static const TWindowTally tally = TallyWindows();
    return tally;
}

TMix MixOf(const TStatsColumn& column) {
    TMix mix;
    for (int lines = 1; lines <= PayLineCount; ++lines) {
        const TLineCounts& counts = column.Lines[static_cast<size_t>(lines - 1)];
        // Leaving out settings without spins also avoids a division by zero below.
        if (counts.Spins <= 0) continue;
        mix.push_back({lines, counts.Spins,
                       static_cast<double>(counts.Bet) / static_cast<double>(counts.Spins)});
    }
    return mix;
}

const TPickChances& ClassChances(TPickClass kind) {
    // A stake of one coin at a bet of one is below ten bets, a stake of ten is not.
    static const TPickChances any = PickChancesAt(1, 1), high = PickChancesAt(10, 1);
    return kind == HighDealer ? high : any;
}

TPickShares ExactPickShares(const TStatsColumn& column) {
    TPickShares shares;
    double known = 0;
    for (int kind = 0; kind < PickClassCount; ++kind) {
        const double picks = static_cast<double>(column.Picks[static_cast<size_t>(kind)].All());
        const TPickChances& chances = ClassChances(static_cast<TPickClass>(kind));
        shares.Won += picks * chances.Chance(chances.Won);
        shares.Tie += picks * chances.Chance(chances.Tie);
        shares.Lost += picks * chances.Chance(chances.Lost);
        known += picks;
    }
    // With 30 picks in one class and 10 in the other, their chances weigh 3 to 1.
    if (known <= 0) return {};
    return {shares.Won / known, shares.Tie / known, shares.Lost / known};
}
