#pragma once
// The exact figures beside what a column of statistics counted: for the settings it played,
// and for the picks it made.
#include "double/DealLaw.h"
#include "stats/ReturnBand.h"
#include "stats/Statistics.h"

// The count of all windows, made once, when an exact figure is first asked for (some tens of
// milliseconds): never at the start or in play.
const TWindowTally& ExactTally();

// The column's seen spins as parts of one line setting each, at their average bet.
TMix MixOf(const TStatsColumn& column);

// One pick's exact chances where the dealer's card is any card, and where it is held high.
const TPickChances& ClassChances(TPickClass kind);

// The shares of won, tied and lost picks that the exact chances of the picks made give:
// each class's known picks at that class's chances. All 0 without a known pick.
struct TPickShares {
    double Won = 0, Tie = 0, Lost = 0;
};
TPickShares ExactPickShares(const TStatsColumn& column);
