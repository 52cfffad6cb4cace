#pragma once
// The two pictures of the statistics, as what they draw and as the one sentence a screen
// reader says for each.
#include <string>
#include <vector>

#include "stats/ReturnBand.h"
#include "stats/Statistics.h"

// The credit before each of the last spins, then the credit now; a coin or a pay-out is marked
// at the point it came before.
struct TCreditPicture {
    std::vector<TCreditPoint> Points; // the last spins, oldest first, then now
    int32_t Lowest = 0, Highest = 0;  // over all the points
};
TCreditPicture CreditPicture(const TStatistics& stats);
// "credit 250 now, lowest 40 and highest 900 over the last 200 spins".
std::string CreditSentence(const TCreditPicture& picture);

// The return of all time as it went, against the seen spins, with the exact return of the
// settings played and the usual range after each number of spins.
struct TReturnPicture {
    struct TPoint {
        int64_t Spins = 0;
        double Return = 0;
    };
    std::vector<TPoint> Achieved; // along the trail, then now
    double Exact = 0;
    TReturnBand Now;              // the band at the spins played so far
    std::vector<TBandPoint> Band; // along the way; empty unless asked for
};
// `bandPoints` band points along the way (each costs a band's computation).
TReturnPicture ReturnPicture(const TStatistics& stats, int bandPoints);
// "return so far 91.3 % over 1,240 spins, inside the usual range".
std::string ReturnSentence(const TReturnPicture& picture);
