#include "stats/Statistics.h"

#include <algorithm>
#include <limits>

#include "double/Cards.h"
#include "machine/Arith.h"

bool TStatsColumn::operator==(const TStatsColumn& o) const {
    return Spins == o.Spins && Unseen == o.Unseen && Bet == o.Bet && Won == o.Won &&
           Hits == o.Hits && BiggestWin == o.BiggestWin && LongestDry == o.LongestDry &&
           Dry == o.Dry && DoubleGames == o.DoubleGames && DoubleGain == o.DoubleGain &&
           Picks == o.Picks && UnknownPicks == o.UnknownPicks && CoinsIn == o.CoinsIn &&
           PaidOut == o.PaidOut && Lines == o.Lines;
}

TPickCounts TStatsColumn::KnownPicks() const {
    TPickCounts all;
    for (const TPickCounts& c : Picks) {
        all.Won += c.Won;
        all.Tie += c.Tie;
        all.Lost += c.Lost;
    }
    return all;
}

bool TStatsCursor::operator==(const TStatsCursor& o) const {
    return Game == o.Game && Counted == o.Counted && Picks == o.Picks && Ended == o.Ended &&
           PayIn == o.PayIn && PayOut == o.PayOut;
}

bool TStatistics::operator==(const TStatistics& o) const {
    return Began == o.Began && Run == o.Run && AllTime == o.AllTime && Credits == o.Credits &&
           Now == o.Now && Returns == o.Returns && ReturnStep == o.ReturnStep && Cursor == o.Cursor;
}

namespace {
// Counts stop at the largest value rather than wrap: no play comes near it.
int64_t Plus(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

void Increase(int64_t& count, int64_t by = 1) {
    count = Plus(count, by);
}

int64_t Gain(int32_t now, int32_t then) {
    return now > then ? int64_t{now} - then : 0;
}

// Adds to all time, and to this run unless the steps were read at a start.
class TCount {
public:
    TCount(TStatistics& stats, bool atRestart) : Stats(stats), AtRestart(atRestart) {}
    template <typename F> void Each(F add) {
        add(Stats.AllTime);
        if (!AtRestart) add(Stats.Run);
    }

private:
    TStatistics& Stats;
    bool AtRestart;
};

// Spins nobody recorded: they may have won, so no run without a win goes on past them.
void CountUnseen(TStatsColumn& c, int64_t spins) {
    if (spins <= 0) return;
    Increase(c.Spins, spins);
    Increase(c.Unseen, spins);
    c.Dry = 0;
}

void CountSpin(TStatsColumn& c, const TGameRecord& game) {
    if (!game.ReelsKnown()) return CountUnseen(c, 1);
    Increase(c.Spins);
    const int64_t bet = game.Bet();
    Increase(c.Bet, bet);
    Increase(c.Won, game.Win);
    TLineCounts& line = c.Lines[static_cast<size_t>(std::clamp(game.Line, 1, PayLineCount) - 1)];
    Increase(line.Spins);
    Increase(line.Bet, bet);
    if (game.Win > 0) {
        Increase(c.Hits);
        c.BiggestWin = std::max<int64_t>(c.BiggestWin, game.Win);
        c.Dry = 0;
    } else {
        Increase(c.Dry);
        c.LongestDry = std::max(c.LongestDry, c.Dry);
    }
}

// The return trail takes a point at every ReturnStep-th seen spin.
void TrailReturn(TStatistics& stats) {
    if (stats.AllTime.SeenSpins() % stats.ReturnStep != 0) return;
    stats.Returns.push_back({stats.AllTime.Bet, stats.AllTime.Won});
    if (stats.Returns.size() <= static_cast<size_t>(ReturnTrailLength)) return;
    std::vector<TReturnPoint> kept;
    for (size_t i = 1; i < stats.Returns.size(); i += 2) kept.push_back(stats.Returns[i]);
    stats.Returns = std::move(kept);
    stats.ReturnStep = Plus(stats.ReturnStep, stats.ReturnStep);
}

void TrailCredit(TStatistics& stats, const TGameRecord& game) {
    stats.Credits.push_back({game.CreditBefore, game.CoinsIn, game.PaidOut});
    if (stats.Credits.size() > static_cast<size_t>(CreditTrailLength))
        stats.Credits.erase(stats.Credits.begin());
}

// The stake the deal at `index` among the kept deals was dealt for: the stake the deal before
// left, or the first win. Past the kept deals nothing tells it; the stake after serves.
int32_t StakeDealtFor(const TGameRecord& game, size_t index) {
    if (index > 0) return game.Deals[index - 1].StakeAfter;
    return game.FirstKeptDeal() == 1 ? game.Win : game.Deals[index].StakeAfter;
}

// The picks of the game made since the last look, and its end once it comes. `bet` is the
// bet the deals were dealt with: the bet of the moment for the newest game, which a double
// game cannot change, and the spin's for an older one, changed only by a player who changed
// the lines before Double and then ended the game between two looks.
void FollowGame(TStatistics& stats, TCount& count, const TGameRecord& game, int32_t bet) {
    TStatsCursor& at = stats.Cursor;
    const bool pending = !game.Deals.empty() && game.Deals.back().Result == TPickResult::Pending;
    const int64_t resolved = int64_t{game.DealCount} - (pending ? 1 : 0);
    const int64_t firstKept = game.FirstKeptDeal();
    const int64_t unkept = std::min(resolved, firstKept - 1) - at.Picks;
    if (unkept > 0) count.Each([&](TStatsColumn& c) { Increase(c.UnknownPicks, unkept); });
    for (int64_t d = std::max<int64_t>(at.Picks + 1, firstKept); d <= resolved; ++d) {
        const auto index = static_cast<size_t>(d - firstKept);
        const THistoryDeal& deal = game.Deals[index];
        const TPickClass kind =
            DealerCardHigh(StakeDealtFor(game, index), bet) ? HighDealer : AnyDealer;
        count.Each([&](TStatsColumn& c) {
            TPickCounts& picks = c.Picks[kind];
            switch (deal.Result) {
            case TPickResult::Won:
                return Increase(picks.Won);
            case TPickResult::Tie:
                return Increase(picks.Tie);
            case TPickResult::Lost:
                return Increase(picks.Lost);
            default:
                return Increase(c.UnknownPicks);
            }
        });
    }
    at.Picks = std::max(at.Picks, Saturated(resolved));
    if (at.Ended || game.End == TGameEnd::Offered) return;
    at.Ended = true;
    if (game.DealCount == 0 || (game.End != TGameEnd::Taken && game.End != TGameEnd::Lost)) return;
    const int64_t gain = (game.End == TGameEnd::Taken ? int64_t{game.Taken} : 0) - game.Win;
    count.Each([&](TStatsColumn& c) {
        Increase(c.DoubleGames);
        Increase(c.DoubleGain, gain);
    });
}

TCreditPoint NowOf(const THistory& history) {
    return {history.Seen.Credit, history.CoinsInSinceSpin(), history.PaidOutSinceSpin()};
}
} // namespace

TStatistics TStatistics::StartingAt(const THistory& history, const TLocalTime& now) {
    TStatistics stats;
    stats.Began = now;
    stats.Cursor.Game = history.Seen.StartCount;
    stats.Cursor.PayIn = history.Seen.PayIn;
    stats.Cursor.PayOut = history.Seen.PayOut;
    stats.Now = NowOf(history);
    return stats;
}

bool TStatistics::Follow(const THistory& history, bool atRestart) {
    const TStatistics before = *this;
    const TMachineState& seen = history.Seen;
    TCount count(*this, atRestart);
    const int64_t coins = Gain(seen.PayIn, Cursor.PayIn), paid = Gain(seen.PayOut, Cursor.PayOut);
    count.Each([&](TStatsColumn& c) {
        Increase(c.CoinsIn, coins);
        Increase(c.PaidOut, paid);
    });
    Cursor.PayIn = seen.PayIn;
    Cursor.PayOut = seen.PayOut;
    // A state older than the one last seen (a store lost its newest): what was counted stays,
    // and counting goes on from that state's spins.
    if (seen.StartCount < Cursor.Game)
        Cursor = {seen.StartCount, false, 0, false, Cursor.PayIn, Cursor.PayOut};
    const int32_t betNow = Saturated(int64_t{seen.Line} * seen.Mul);
    for (auto game = history.Games.rbegin(); game != history.Games.rend(); ++game) {
        if (game->Number < Cursor.Game) continue;
        if (game->Number > Cursor.Game) {
            const int64_t missed = int64_t{game->Number} - Cursor.Game - 1;
            count.Each([&](TStatsColumn& c) {
                CountUnseen(c, missed);
                CountSpin(c, *game);
            });
            if (game->ReelsKnown()) TrailReturn(*this);
            TrailCredit(*this, *game);
            Cursor = {game->Number, true, 0, false, Cursor.PayIn, Cursor.PayOut};
        }
        if (Cursor.Counted)
            FollowGame(*this, count, *game,
                       game == history.Games.rend() - 1 ? betNow : game->Bet());
    }
    // Spins the history holds no game of: it began after them.
    if (seen.StartCount > Cursor.Game) {
        const int64_t missed = int64_t{seen.StartCount} - Cursor.Game;
        count.Each([&](TStatsColumn& c) { CountUnseen(c, missed); });
        Cursor = {seen.StartCount, false, 0, false, Cursor.PayIn, Cursor.PayOut};
    }
    Now = NowOf(history);
    return !(*this == before);
}
