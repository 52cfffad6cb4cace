#include "DoubleOdds.h"

#include <map>

#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "double/Cards.h"
#include "double/DealLaw.h"
#include "store/MemoryStorage.h"

namespace {
// The window on the headless host, used only to settle picks with its own handler.
class TTable {
public:
    TTable(int32_t first, int32_t bet) : Form(Host, Random, Storage.Store), First(first) {
        Form.HideDoublePanel();
        Form.Line = 1;
        Form.Mul = 1;
        Form.UpdateDisplay();
        Form.Bet = bet;
        Form.PendingWin = first;
        // The double panel, as Double shows it: picks are taken only there.
        Form.HideMachinePanel();
        Form.ShowDoublePanel();
        Form.BeginDouble(); // sets the cap the game itself would
    }
    struct TSettled {
        int32_t Stake;
        bool DoubleOffered;
    };
    TSettled Settle(int32_t stake, int32_t dealer, int32_t picked) {
        Form.PendingWin = First;
        Form.Stake = stake;
        for (int k = 1; k <= DealSize; ++k) Form.CardFaceUp[k] = 0;
        Form.Cards[1] = dealer;
        Form.Cards[2] = picked;
        Form.CardFaceUp[1] = 1;
        Form.AwaitingPick = 1;
        Form.CardClick(2);
        return {Form.Stake, Form.ButtonDoubleAgain->Visible()};
    }
    int32_t Bet() const { return Form.Bet; }
    int RuledStakes = 0;

private:
    THeadlessHost Host;
    TMersenneRandom Random;
    TMemoryStorage Storage;
    TGameWindow Form;
    int32_t First;
};

// Expected amount credited when a deal is made at `stake` and the player deals again
// whenever Double is offered. A tie offers the same deal again at the same stake, so its
// chance is taken out of the total rather than followed round.
TFraction KeepDoubling(TTable& table, int32_t stake, std::map<int32_t, TFraction>& known) {
    if (const auto found = known.find(stake); found != known.end()) return found->second;
    if (DealerRestricted(stake, table.Bet())) ++table.RuledStakes;
    TFraction again, onward;
    for (const TDealChance& o : PickLaw(stake, table.Bet())) {
        const auto settled = table.Settle(stake, o.Dealer, o.Picked);
        if (settled.Stake == stake && settled.DoubleOffered)
            again = again + o.Chance;
        else if (settled.Stake > 0 && settled.DoubleOffered)
            onward = onward + o.Chance * KeepDoubling(table, settled.Stake, known);
        else
            onward = onward + o.Chance * TFraction(settled.Stake);
    }
    return known[stake] = onward / (TFraction(1) - again);
}
} // namespace

std::vector<TDealChance> PickLaw(int32_t stake, int32_t bet) {
    std::vector<TDealChance> law;
    const TDealLaw deal = DealLawAt(stake, bet);
    for (size_t d = 0; d < deal.Dealers.size(); ++d) {
        const auto& picks = deal.Picks[d];
        const TFraction chance(1, static_cast<int64_t>(deal.Dealers.size() * picks.size()));
        for (int32_t picked : picks) law.push_back({deal.Dealers[d], picked, chance});
    }
    return law;
}

TPickOdds OnePick(int32_t first, int32_t stake, int32_t bet) {
    TTable table(first, bet);
    TPickOdds odds;
    for (const TDealChance& o : PickLaw(stake, bet)) {
        const int32_t after = table.Settle(stake, o.Dealer, o.Picked).Stake;
        TFraction& side = after > stake ? odds.Higher : after == stake ? odds.Equal : odds.Lower;
        side = side + o.Chance;
        odds.Return = odds.Return + o.Chance * TFraction(after, stake);
    }
    return odds;
}

TDoublingOdds DoubleToTheCap(int32_t first, int32_t bet) {
    TTable table(first, bet);
    std::map<int32_t, TFraction> known;
    const TFraction value = KeepDoubling(table, first, known) / TFraction(first);
    return {value, table.RuledStakes};
}

bool DealerRestricted(int32_t stake, int32_t bet) {
    return DealLawAt(stake, bet).Dealers.size() < static_cast<size_t>(CardCount);
}
