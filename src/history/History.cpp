#include "history/History.h"

#include "double/Cards.h"
#include "machine/Arith.h"
#include "machine/PayLines.h"
#include "machine/Reels.h"
#include "record/Blocks.h"

int32_t TGameRecord::Bet() const {
    return Saturated(int64_t{Line} * Mul);
}

int32_t TGameRecord::FirstKeptDeal() const {
    const auto kept = static_cast<int64_t>(Deals.size());
    return DealCount > kept ? Saturated(DealCount - kept + 1) : 1;
}

bool TGameRecord::operator==(const TGameRecord& o) const {
    return Number == o.Number && Time == o.Time && Line == o.Line && Mul == o.Mul &&
           Stops == o.Stops && Win == o.Win && Deals == o.Deals && DealCount == o.DealCount &&
           End == o.End && Taken == o.Taken && CreditBefore == o.CreditBefore &&
           CreditAfter == o.CreditAfter && CoinsIn == o.CoinsIn && PaidOut == o.PaidOut &&
           Resumed == o.Resumed && ReadAtRestart == o.ReadAtRestart && Missed == o.Missed;
}

bool THistory::operator==(const THistory& o) const {
    // Seen is compared as stored: the fields the blocks hold.
    TStateBlocks mine, theirs;
    SaveSnapshot(Seen, mine);
    SaveSnapshot(o.Seen, theirs);
    return Games == o.Games && mine.Data1 == theirs.Data1 && mine.Data2 == theirs.Data2 &&
           PayInAtSpin == o.PayInAtSpin && PayOutAtSpin == o.PayOutAtSpin;
}

THistory THistory::StartingAt(const TMachineState& state) {
    THistory history;
    history.Seen = state;
    history.PayInAtSpin = state.PayIn;
    history.PayOutAtSpin = state.PayOut;
    return history;
}

namespace {
int32_t Gain(int32_t now, int32_t then) {
    const int64_t gain = int64_t{now} - then;
    return gain > 0 ? Saturated(gain) : 0;
}
} // namespace

int32_t THistory::CoinsInSinceSpin() const {
    return Gain(Seen.PayIn, PayInAtSpin);
}

int32_t THistory::PaidOutSinceSpin() const {
    return Gain(Seen.PayOut, PayOutAtSpin);
}

namespace {

bool AwaitsPick(const TMachineState& state) {
    return IsSet(state.AwaitingPick);
}

// Stops a spin can have left: a machine that never spun, or a damaged store, holds others.
bool StopsOfASpin(const TMachineState& state) {
    for (int reel = 1; reel <= 3; ++reel)
        if (state.Stops[reel] < 1 || state.Stops[reel] > StripLength) return false;
    return true;
}

// A double game is on: a win is staked, dealt for or shown after a pick.
bool InDouble(const TMachineState& state) {
    return state.PendingWin > 0 && (AwaitsPick(state) || state.Stake > 0);
}

// What a pick did, read from the stake alone: a restart saw neither the cards nor the press.
TPickResult ResultOfStake(int32_t before, const TMachineState& after) {
    if (after.Stake == 0) return TPickResult::Lost;
    if (after.Stake > before) return TPickResult::Won;
    if (after.Stake == before && before < after.StakeCap) return TPickResult::Tie;
    return TPickResult::Unknown; // at the cap a won pick and a tie leave the same stake
}

THistoryDeal DealOf(const TMachineState& state) {
    THistoryDeal deal;
    deal.Dealer = state.Cards[1];
    deal.StakeAfter = state.Stake;
    return deal;
}

void AddDeal(TGameRecord& game, const THistoryDeal& deal) {
    game.Deals.push_back(deal);
    if (game.Deals.size() > static_cast<size_t>(MaxKeptDeals)) game.Deals.erase(game.Deals.begin());
    game.DealCount = Saturated(int64_t{game.DealCount} + 1);
}

THistoryDeal* PendingDeal(TGameRecord& game) {
    if (game.Deals.empty() || game.Deals.back().Result != TPickResult::Pending) return nullptr;
    return &game.Deals.back();
}

// The pick that ended `deal`: exact when the player's card is known, else from the stake.
void ResolvePick(THistoryDeal& deal, const TMachineState& state, int picked) {
    const int32_t stakeBefore = deal.StakeAfter;
    deal.StakeAfter = state.Stake;
    if (picked >= 2 && picked <= 6 && state.Cards[picked] != 0) {
        deal.Picked = state.Cards[picked];
        switch (PickOutcome(deal.Dealer, deal.Picked)) {
        case TPickOutcome::Won:
            deal.Result = TPickResult::Won;
            break;
        case TPickOutcome::Tie:
            deal.Result = TPickResult::Tie;
            break;
        case TPickOutcome::Lost:
            deal.Result = TPickResult::Lost;
            break;
        }
        return;
    }
    deal.Result = ResultOfStake(stakeBefore, state);
}

// The double game's steps between `was` (nothing for a game that began within this step) and
// `state`, in the newest game.
void FollowDouble(TGameRecord& game, const TMachineState* was, const TMachineState& state,
                  int picked) {
    const bool sameDeal = was && was->Cards == state.Cards;
    const bool awaited = was && AwaitsPick(*was);
    if (AwaitsPick(state)) {
        if (sameDeal && awaited) return;
        if (THistoryDeal* pending = PendingDeal(game)) ResolvePick(*pending, state, 0);
        AddDeal(game, DealOf(state));
        return;
    }
    if (awaited && sameDeal) { // the pick of the deal seen
        if (THistoryDeal* pending = PendingDeal(game))
            ResolvePick(*pending, state, picked);
        else { // the deal itself went unrecorded
            AddDeal(game, DealOf(*was));
            ResolvePick(game.Deals.back(), state, picked);
        }
        return;
    }
    // A deal and its pick, both unseen: only a restart meets them, and the stake tells what
    // it can. A lost pick leaves its deal's cards; a taken stake may not have been doubled.
    const bool lost = game.Win > 0 && state.PendingWin == 0 && state.Win == 0;
    const bool dealtSince = was ? !sameDeal : (InDouble(state) || lost);
    if (!dealtSince || state.Cards[1] == 0 || (!InDouble(state) && !lost)) return;
    if (THistoryDeal* pending = PendingDeal(game)) ResolvePick(*pending, state, 0);
    THistoryDeal deal = DealOf(state);
    deal.StakeAfter = was && InDouble(*was) ? was->Stake : game.Win;
    AddDeal(game, deal);
    ResolvePick(game.Deals.back(), state, 0);
}

// A new spin came after steps nobody saw: the game before ended among them.
void EndUnseen(TGameRecord& game) {
    if (THistoryDeal* pending = PendingDeal(game)) pending->Result = TPickResult::Unknown;
    if (game.End == TGameEnd::Offered) game.End = TGameEnd::Unseen;
}

// The newest game's end as the state shows it.
void SettleEnd(TGameRecord& game, const TMachineState& state) {
    if (state.PendingWin > 0) {
        game.End = TGameEnd::Offered;
        game.CreditAfter = state.Credit;
    } else if (game.End == TGameEnd::Offered) {
        if (state.Win > 0) {
            game.End = TGameEnd::Taken;
            game.Taken = state.Win;
        } else {
            game.End = TGameEnd::Lost;
        }
        game.CreditAfter = state.Credit;
    }
}
} // namespace

bool THistory::Follow(const TMachineState& state, int picked, const TLocalTime& now,
                      bool atRestart) {
    const THistory before = *this;
    const TMachineState was = Seen;
    Seen = state;
    // A state older than the history (a store lost its newest state): the games it does not
    // hold never happened as far as the money knows.
    while (!Games.empty() && Games.front().Number > state.StartCount) Games.erase(Games.begin());
    const bool spun = state.StartCount > was.StartCount &&
                      (Games.empty() || Games.front().Number < state.StartCount);
    if (spun) {
        TGameRecord game;
        game.Number = state.StartCount;
        game.Time = atRestart ? TLocalTime{} : now; // a restart cannot tell when it was
        game.Line = state.Line;
        game.Mul = state.Mul;
        game.Win = state.PendingWin;
        if (!atRestart || state.PendingWin > 0) {
            game.Stops = state.Stops;
        } else if (StopsOfASpin(state)) {
            // A win taken or lost since the spin no longer shows in the state, but its stops
            // stay until the next start draws new ones, and they tell what the spin paid.
            game.Stops = state.Stops;
            game.Win = Saturated(int64_t{PlayedLinesPay(state.Stops, state.Line)} * state.Mul);
        }
        game.End = game.Win > 0 ? TGameEnd::Offered : TGameEnd::NoWin;
        // The spin charged the bet; a win taken since came on top. Coins and pay-outs are
        // steps of their own as the game is followed; a restart that missed some after the
        // spin cannot place them, and counts them as before it.
        const int64_t before = int64_t{state.Credit} + game.Bet() - state.Win;
        game.CreditBefore = before > 0 ? Saturated(before) : 0;
        game.CreditAfter = state.Credit;
        game.CoinsIn = CoinsInSinceSpin();
        game.PaidOut = PaidOutSinceSpin();
        game.ReadAtRestart = atRestart;
        game.Missed = Saturated(int64_t{state.StartCount} - was.StartCount - 1);
        PayInAtSpin = state.PayIn;
        PayOutAtSpin = state.PayOut;
        if (!Games.empty()) EndUnseen(Games.front());
        Games.insert(Games.begin(), game);
        if (Games.size() > static_cast<size_t>(MaxGames)) Games.pop_back();
    }
    if (!Games.empty() && Games.front().Number == state.StartCount) {
        TGameRecord& game = Games.front();
        if (game.Win > 0) FollowDouble(game, spun ? nullptr : &was, state, atRestart ? 0 : picked);
        SettleEnd(game, state);
    }
    return !(*this == before);
}

bool THistory::MarkResumed() {
    if (Games.empty() || Games.front().End != TGameEnd::Offered) return false;
    Games.front().Resumed = Saturated(int64_t{Games.front().Resumed} + 1);
    return true;
}
