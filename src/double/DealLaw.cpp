#include "double/DealLaw.h"

#include <numeric>

#include "double/Cards.h"

namespace {
// Gives one chosen first draw; a second draw means the dealing code did not keep the first.
// The draws after it run through every card in turn, so that whatever the dealing code looks
// for comes up and the deal ends; what it ends with is not used.
class TFirstDraw : public TRandom {
public:
    explicit TFirstDraw(int32_t draw) : Next(draw) {}
    int32_t Draw(int32_t n) override {
        Redrawn = Drawn;
        Drawn = true;
        return Next++ % n;
    }
    bool Redrawn = false;

private:
    int32_t Next;
    bool Drawn = false;
};

// The cards a position can end up with, given the cards dealt before it. A draw the dealing
// code does not keep is followed by a fresh draw under the same test, so the position ends
// uniform over the cards that a first draw can keep.
std::vector<int32_t> KeepableCards(int position, const TDeal& before, int32_t stake, int32_t bet) {
    std::vector<int32_t> kept;
    for (int32_t draw = 0; draw < CardCount; ++draw) {
        TDeal cards = before;
        TFirstDraw probe(draw);
        DealCard(position, cards, stake, bet, probe);
        if (!probe.Redrawn) kept.push_back(cards[position]);
    }
    return kept;
}
} // namespace

TDealLaw DealLawAt(int32_t stake, int32_t bet) {
    TDealLaw law;
    law.Dealers = KeepableCards(1, TDeal{}, stake, bet);
    for (int32_t dealer : law.Dealers) {
        TDeal before;
        before[1] = dealer;
        law.Picks.push_back(KeepableCards(2, before, stake, bet));
    }
    return law;
}

TPickChances PickChancesAt(int32_t stake, int32_t bet) {
    const TDealLaw law = DealLawAt(stake, bet);
    int64_t each = 1; // a common multiple of the counts of picks
    for (const auto& picks : law.Picks) each = std::lcm(each, static_cast<int64_t>(picks.size()));
    TPickChances chances;
    chances.Of = each * static_cast<int64_t>(law.Dealers.size());
    for (size_t d = 0; d < law.Dealers.size(); ++d) {
        const int64_t weight = each / static_cast<int64_t>(law.Picks[d].size());
        for (int32_t picked : law.Picks[d]) {
            switch (PickOutcome(law.Dealers[d], picked)) {
            case TPickOutcome::Won:
                chances.Won += weight;
                break;
            case TPickOutcome::Tie:
                chances.Tie += weight;
                break;
            case TPickOutcome::Lost:
                chances.Lost += weight;
                break;
            }
        }
    }
    return chances;
}
