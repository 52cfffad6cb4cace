#include "history/History.h"

#include "machine/Arith.h"
#include "store/Blocks.h"

int32_t TGameRecord::Bet() const {
    return Saturated(int64_t{Line} * Mul);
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
