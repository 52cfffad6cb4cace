#pragma once
// The exact law of one deal, read off DealCard itself draw by draw rather than restated: the
// par sheet prints it, and the statistics set the picks a player made beside it.
#include <cstdint>
#include <vector>

// The cards one deal can give at this stake and bet: the dealer's, each as likely as the
// others, and for each of them the cards the picked position can then hold, again each as
// likely. The player sees only backs, so which of the five positions is picked does not matter.
struct TDealLaw {
    std::vector<int32_t> Dealers;
    std::vector<std::vector<int32_t>> Picks; // beside Dealers, index for index
};
TDealLaw DealLawAt(int32_t stake, int32_t bet);

// The chances of one pick's outcomes, as counts over one denominator: Won / Of, ...
struct TPickChances {
    int64_t Won = 0, Tie = 0, Lost = 0, Of = 1;
    double Chance(int64_t count) const { return static_cast<double>(count) / Of; }
};
TPickChances PickChancesAt(int32_t stake, int32_t bet);
