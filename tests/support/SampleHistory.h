#pragma once
// Histories that use every part of the stored form, for the format's tests and its fuzz
// target's starting point.
#include "history/History.h"

// The newest game's double game: eight lines won 315 on stops 17, 13 and 10; a deal is
// dealt for 630, ten bets and more, so the dealer's card is a 9, and awaits the pick.
inline TMachineState SampleSeen() {
    TMachineState s = FreshMachine();
    s.PayIn = 2000, s.PayOut = 500, s.StartCount = 7, s.Credit = 1226, s.Win = 40;
    s.CoinsThisGame = 100, s.Line = 8, s.Mul = 1;
    s.Stops[1] = 17, s.Stops[2] = 13, s.Stops[3] = 10;
    s.PendingWin = 315, s.Stake = 630, s.StakeCap = 315 * 64, s.AwaitingPick = 1;
    const int32_t cards[] = {21, 52, 1, 2, 3, 4};
    for (int k = 1; k <= 6; ++k) s.Cards[k] = cards[k - 1];
    s.CardFaceUp[1] = 1;
    return s;
}

// Ten games, newest first: the newest a double game of more deals than are kept, its last
// kept deal pending; every way a game ends; a game of unknown time read at a restart after
// missed spins; the largest amounts.
inline THistory FullHistory() {
    THistory h = THistory::StartingAt(SampleSeen());
    h.PayInAtSpin = 1900, h.PayOutAtSpin = 500;
    const TGameEnd ends[] = {TGameEnd::Offered, TGameEnd::Taken, TGameEnd::Lost, TGameEnd::NoWin,
                             TGameEnd::Taken,   TGameEnd::NoWin, TGameEnd::Lost, TGameEnd::Taken,
                             TGameEnd::NoWin,   TGameEnd::Taken};
    for (int i = 0; i < MaxGames; ++i) {
        TGameRecord g;
        g.Number = 130 - 3 * i;
        g.Time = {2026, 12 - i, 1 + 3 * i, 23 - 2 * i, 59 - 6 * i, 7 * i};
        g.Line = 1 + i % 8, g.Mul = 1 + i % 6;
        g.Stops[1] = 1 + i, g.Stops[2] = 38 - i, g.Stops[3] = 19;
        g.End = ends[i];
        g.Win = g.End == TGameEnd::NoWin ? 0 : 10 * (i + 1);
        g.Taken = g.End == TGameEnd::Taken ? 2 * g.Win : 0;
        g.CreditBefore = 1000 + i, g.CreditAfter = g.CreditBefore - g.Bet() + g.Taken;
        g.CoinsIn = i % 2 * 50, g.PaidOut = i % 3 * 20;
        g.Resumed = i == 1 ? 2 : 0;
        if (g.End == TGameEnd::Taken || g.End == TGameEnd::Lost) {
            const TPickResult last = g.End == TGameEnd::Lost ? TPickResult::Lost : TPickResult::Won;
            g.Deals = {{10 + i, 30 + i, TPickResult::Tie, g.Win}, {11 + i, 0, last, g.Taken}};
            g.DealCount = 2;
        }
        h.Games.push_back(g);
    }
    TGameRecord& newest = h.Games[0];
    newest.Line = 8, newest.Mul = 1, newest.Win = 315;
    newest.Stops[1] = 17, newest.Stops[2] = 13, newest.Stops[3] = 10;
    newest.CreditBefore = 1234, newest.CreditAfter = 1226;
    newest.DealCount = MaxKeptDeals + 8;
    for (int d = 1; d < MaxKeptDeals; ++d)
        newest.Deals.push_back(
            {d, d + 20, d % 2 ? TPickResult::Tie : TPickResult::Won, d % 2 ? 315 : 630});
    newest.Deals.push_back({21, 0, TPickResult::Pending, 630});
    newest.Deals[5].Picked = 0, newest.Deals[5].Result = TPickResult::Unknown;

    TGameRecord& unknown = h.Games[3];
    unknown.Time = {};
    unknown.ReadAtRestart = true, unknown.Missed = 2;

    TGameRecord& largest = h.Games[9];
    largest.Number = 1, largest.Line = 8, largest.Mul = 6, largest.Win = INT32_MAX;
    largest.Taken = INT32_MAX, largest.CreditBefore = INT32_MAX, largest.CreditAfter = INT32_MAX;
    largest.CoinsIn = INT32_MAX, largest.PaidOut = INT32_MAX, largest.Resumed = INT32_MAX;
    largest.Missed = INT32_MAX, largest.DealCount = INT32_MAX;
    largest.Deals = {{52, 51, TPickResult::Won, INT32_MAX}};
    largest.Time = {30827, 12, 31, 23, 59, 59};
    return h;
}
