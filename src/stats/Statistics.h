#pragma once
// How the machine has treated the player: counts of the spins, the double games and the money,
// for this run of the program and for all time since the statistics began, with the credit of
// the last spins and the return as it went.
//
// The statistics follow the history, which follows the stored state: each time the history
// has followed a state, Follow counts what the history recorded since it last looked (new
// games, the picks of the newest one, its end, the coins and pay-outs). The steps are read once,
// by the history, a restart's reading included; a spin is counted when its game is first seen,
// so it is counted once however often Follow is called, and a spin the history gave up on is
// still counted, as not seen.
#include <array>
#include <cstdint>
#include <vector>

#include "common/LocalTime.h"
#include "history/History.h"
#include "machine/PayLines.h"

// A pick's exact chances depend only on whether the dealer's card was held high.
enum TPickClass { AnyDealer, HighDealer, PickClassCount };

struct TPickCounts {
    int64_t Won = 0, Tie = 0, Lost = 0;
    int64_t All() const { return Won + Tie + Lost; }
    bool operator==(const TPickCounts& o) const {
        return Won == o.Won && Tie == o.Tie && Lost == o.Lost;
    }
};

// Spins of one line setting and what they bet.
struct TLineCounts {
    int64_t Spins = 0, Bet = 0;
    bool operator==(const TLineCounts& o) const { return Spins == o.Spins && Bet == o.Bet; }
};

// One column of figures. Bets and wins are those of the seen spins; a spin whose reels were
// never recorded is counted among the spins but adds neither.
struct TStatsColumn {
    int64_t Spins = 0;
    int64_t Unseen = 0;
    int64_t Bet = 0;
    int64_t Won = 0; // line wins as offered, before any double game
    int64_t Hits = 0;
    int64_t BiggestWin = 0; // the largest win of one spin, as offered
    int64_t LongestDry = 0; // the longest run of spins without a win
    int64_t Dry = 0;        // the run of spins without a win that goes on now
    // Games that went to the double game, counted when they end, and the stakes they credited
    // less the wins they began with: negative when the double game took more than it gave.
    int64_t DoubleGames = 0;
    int64_t DoubleGain = 0;
    std::array<TPickCounts, PickClassCount> Picks;
    int64_t UnknownPicks = 0; // read at a restart where nothing told the result
    int64_t CoinsIn = 0, PaidOut = 0;
    std::array<TLineCounts, PayLineCount> Lines; // line setting L at L-1

    int64_t SeenSpins() const { return Spins - Unseen; }
    TPickCounts KnownPicks() const; // of both classes
    bool operator==(const TStatsColumn& o) const;
};

// The credit before a spin's bet, with the coins put in and the credit paid out between the
// spin before and it.
struct TCreditPoint {
    int32_t Credit = 0, CoinsIn = 0, PaidOut = 0;
    bool operator==(const TCreditPoint& o) const {
        return Credit == o.Credit && CoinsIn == o.CoinsIn && PaidOut == o.PaidOut;
    }
};

// The bet and the wins of all time once a number of seen spins were played.
struct TReturnPoint {
    int64_t Bet = 0, Won = 0;
    bool operator==(const TReturnPoint& o) const { return Bet == o.Bet && Won == o.Won; }
};

constexpr int CreditTrailLength = 200;
constexpr int ReturnTrailLength = 128;

// Where the statistics stand in the history: the newest game they have seen, whether they
// counted its spin (not when the statistics began after it), how many of its picks and
// whether its end they counted; the lifetime coin and pay-out totals last seen.
struct TStatsCursor {
    int32_t Game = 0;
    bool Counted = false;
    int32_t Picks = 0;
    bool Ended = false;
    int32_t PayIn = 0, PayOut = 0;
    bool operator==(const TStatsCursor& o) const;
};

struct TStatistics {
    TLocalTime Began;
    TStatsColumn Run;     // this run of the program; not stored
    TStatsColumn AllTime; // since Began
    // The last spins, oldest first, and the credit now with what came and went since the
    // newest of them.
    std::vector<TCreditPoint> Credits;
    TCreditPoint Now;
    // Point i after (i + 1) x ReturnStep seen spins; every other point goes when the trail is
    // full, and the step doubles, so it spans all time at one spacing.
    std::vector<TReturnPoint> Returns;
    int64_t ReturnStep = 1;
    TStatsCursor Cursor;

    // Statistics beginning at `now` with the state the history last saw: nothing counted.
    static TStatistics StartingAt(const THistory& history, const TLocalTime& now);
    // Counts what `history` holds since the last call; `atRestart` when the history has just
    // read a start's steps, which belong to the run before and so to all time only. True when
    // anything changed.
    bool Follow(const THistory& history, bool atRestart);
    bool operator==(const TStatistics& o) const;
};
