#pragma once
// The usual range of the return after a number of spins: between the 2.5th and the 97.5th
// percentile of what players who play the same settings get back, from the exact law of one
// spin's pay for each line setting (every window once), summed over the spins as independent
// draws. The sum's law is built on a grid by repeated doubling (SumLaw.h): exact while it fits
// in the bins allowed, and mean-preserving on a coarser grid beyond, which the result states.
// Spins are not quite independent: a spin turns the reels on from where the last one left
// them. Within a few dozen spins the reels forget where they stood, so over many spins the
// range is what independent spins give; over a handful it is an approximation.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/Odds.h"

// Spins of one line setting at one bet, the average of their bets where they differed.
struct TMixPart {
    int Lines = 1;
    int64_t Spins = 0;
    double SpinBet = 1; // in coins, lines x multiplier
};
using TMix = std::vector<TMixPart>;

// The same settings in the same shares over `spins` spins, the counts rounded so that they
// add up to `spins`.
TMix ScaledMix(const TMix& mix, int64_t spins);

// Returns as shares of the bet: 1 is the bet back.
struct TReturnBand {
    double Low = 0, High = 0;
    double Exact = 0;    // the exact return of these settings: the long-run average
    double Step = 0;     // the grid's spacing as a return; a band edge is good to about it
    bool OnGrid = false; // every pay lay on the grid: the band is the exact law's
};

// A cap on the bins that keeps a band of a million spins within a few hundredths of a percent
// point and its cost within a few tens of milliseconds (benchmarks/StatsBench.cpp).
constexpr size_t BandBins = 8192;

// The band of the mix; nothing when it has no spins (Low = High = 0).
TReturnBand ReturnBand(const TWindowTally& tally, const TMix& mix, size_t maxBins = BandBins);

// The exact return and hit rate of the mix: each part's bet times its setting's exact return,
// summed, over the bet in all; each part's spins times its setting's exact hit rate, summed,
// over the spins. 0 for no spins.
double ExactReturn(const TWindowTally& tally, const TMix& mix);
double ExactHitRate(const TWindowTally& tally, const TMix& mix);

// The band along the way, for a picture: at `points` numbers of spins spread evenly on a
// logarithmic scale from 1 to `spins` (fewer when the numbers would repeat), the mix's shares
// kept at each.
struct TBandPoint {
    int64_t Spins = 0;
    TReturnBand Band;
};
std::vector<TBandPoint> BandCurve(const TWindowTally& tally, const TMix& mix, int64_t spins,
                                  int points, size_t maxBins = BandBins);
