#pragma once
// Statistics that use every part of the stored form, for the format's tests and its fuzz
// target's starting point: both trails full or long, picks of both classes, spins not seen.
#include "stats/Statistics.h"

inline TStatistics FullStats() {
    TStatistics s;
    s.Began = {2026, 12, 14, 18, 3, 12};
    s.Cursor = {1300, true, 3, false, 52000, 48000};
    TStatsColumn& c = s.AllTime;
    c.Lines[0] = {100, 300};    // one line at x3
    c.Lines[4] = {190, 950};    // five lines at x1
    c.Lines[7] = {1000, 16000}; // eight lines at x2
    c.Spins = 1300, c.Unseen = 10, c.Bet = 17250, c.Won = 30000, c.Hits = 400;
    c.BiggestWin = 20000, c.LongestDry = 23, c.Dry = 4;
    c.DoubleGames = 30, c.DoubleGain = -1200;
    c.Picks[AnyDealer] = {20, 3, 18};
    c.Picks[HighDealer] = {5, 2, 12};
    c.UnknownPicks = 2, c.CoinsIn = 52000, c.PaidOut = 48000;
    s.Run = c; // not stored
    s.Now = {1234, 100, 0};
    for (int i = 0; i < CreditTrailLength; ++i)
        s.Credits.push_back({1000 + 7 * i, i % 5 == 0 ? 50 : 0, i % 7 == 0 ? 20 : 0});
    // 1290 spins seen: a point every 16 of them.
    s.ReturnStep = 16;
    for (int64_t i = 1; i <= 80; ++i) s.Returns.push_back({i * 16 * 13, i * 16 * 23});
    return s;
}
