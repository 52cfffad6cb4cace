#pragma once
// What happened: the last ten games, newest first. A game is one spin and everything that
// follows it until the next spin. The history follows the stored state: every state the
// store has kept is shown to Follow, which reads from the step between it and the one before
// what the player did, so a restart reads a step it missed the same way. The state decides
// the money; the history only tells it.
#include <cstdint>
#include <vector>

#include "common/LocalTime.h"
#include "machine/MachineState.h"

enum class TPickResult : uint8_t {
    Pending, // the deal awaits the pick
    Won,
    Tie,
    Lost,
    Unknown, // read back at a restart where the stake cannot tell (a pick at the cap)
};

// One deal of the double game.
struct THistoryDeal {
    int32_t Dealer = 0; // card 1..52
    int32_t Picked = 0; // card 1..52; 0 while pending, or when a restart could not tell
    TPickResult Result = TPickResult::Pending;
    int32_t StakeAfter = 0; // the stake once the pick is shown (before it: the stake dealt for)
    bool operator==(const THistoryDeal& o) const {
        return Dealer == o.Dealer && Picked == o.Picked && Result == o.Result &&
               StakeAfter == o.StakeAfter;
    }
};

enum class TGameEnd : uint8_t {
    NoWin,   // the spin won nothing: the game ended with it
    Offered, // the win, or the double game's stake, still waits
    Taken,   // the win or the stake went to the credit
    Lost,    // a pick lost the stake
    Unseen,  // it ended while its steps went unrecorded: taken or lost, nobody can tell
};

struct TGameRecord {
    int32_t Number = 0; // the spin's count among every spin of the machine
    TLocalTime Time;
    int32_t Line = 1, Mul = 1;
    TArray1<int32_t, 3> Stops;       // 1..38, the middle row; all 0 when a restart could not tell
    int32_t Win = 0;                 // what the spin won; a restart that cannot tell reads 0
    std::vector<THistoryDeal> Deals; // the last MaxKeptDeals deals, oldest first
    int32_t DealCount = 0;           // every deal, kept or not
    TGameEnd End = TGameEnd::NoWin;
    int32_t Taken = 0;        // what went to the credit (End Taken)
    int32_t CreditBefore = 0; // before the bet was charged
    int32_t CreditAfter = 0;  // when the game ended; while it is offered, the credit now
    int32_t CoinsIn = 0;      // coins put in since the game before (since the history began)
    int32_t PaidOut = 0;      // credit paid out since the game before
    int32_t Resumed = 0;      // starts of the program that found this game unfinished
    // Read from the stored state at a start, not seen as it happened: a kill came between
    // storing the state and storing the history. Earlier spins not recorded at all, if any.
    bool ReadAtRestart = false;
    int32_t Missed = 0;

    int32_t Bet() const; // Line x Mul, as charged
    // A restart that could not tell where the reels stopped records no stops at all, and then
    // no win either.
    bool ReelsKnown() const { return Stops[1] != 0 || Stops[2] != 0 || Stops[3] != 0; }
    // The number of the first kept deal: the deals before it are counted, not kept.
    int32_t FirstKeptDeal() const;
    bool operator==(const TGameRecord& o) const;
};

constexpr int MaxGames = 10;
constexpr int MaxKeptDeals = 32; // ties may go on without end; the last ones tell the end

struct THistory {
    std::vector<TGameRecord> Games; // newest first, at most MaxGames
    // The last state followed, and the lifetime coin and pay-out totals at the newest spin.
    TMachineState Seen;
    int32_t PayInAtSpin = 0, PayOutAtSpin = 0;

    // Coins put in and credit paid out from the newest spin (or the history's start) to Seen.
    int32_t CoinsInSinceSpin() const;
    int32_t PaidOutSinceSpin() const;

    // A history begun at `state`: no games; coins are counted from here.
    static THistory StartingAt(const TMachineState& state);
    // Reads the step from Seen to `state`, a state the store has just kept, and records what
    // it did: a spin begins a game; a deal, a pick, a taken or lost win add to the newest.
    // `picked` names the card position (2..6) the player just picked, 0 when not known;
    // `now` is when the step was taken. `atRestart` when the step is read at a start: the
    // game it begins is marked so, and nothing is known of the cards picked. True when the
    // history changed (including Seen).
    bool Follow(const TMachineState& state, int picked, const TLocalTime& now, bool atRestart);
    // At a start, after Follow: the newest game, left unfinished, is resumed once more. True
    // when the history changed.
    bool MarkResumed();
    bool operator==(const THistory& o) const;
};
