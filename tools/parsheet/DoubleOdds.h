#pragma once
// Exact odds of the double game, from the game's own dealing and its own handlers: the deal's
// law is read off DealCard draw by draw (DealLawAt), and every pick is settled by the window's
// handler.
#include <cstdint>
#include <vector>

#include "Fraction.h"

// One deal as the player meets it: the dealer's card and the card under the picked position.
struct TDealChance {
    int32_t Dealer;
    int32_t Picked;
    TFraction Chance;
};

// Every (dealer, picked) pair one deal can give at this stake and bet, with its chance. The
// player sees only backs, so which of the five positions is picked does not matter.
std::vector<TDealChance> PickLaw(int32_t stake, int32_t bet);

struct TPickOdds {
    TFraction Higher, Equal, Lower;
    TFraction Return; // expected stake after one pick, as a fraction of the stake before it
};

// One pick at `stake` with `bet`; the game started from a first win of `first`.
TPickOdds OnePick(int32_t first, int32_t stake, int32_t bet);

// A player who deals again whenever Double is offered, to the cap or until a pick is lost.
struct TDoublingOdds {
    TFraction Return; // expected amount credited, as a fraction of the first win
    int RuledStakes;  // how many of the stakes met on the way deal the dealer a 9 or higher
};
TDoublingOdds DoubleToTheCap(int32_t first, int32_t bet);

// Whether a deal at this stake and bet gives the dealer only some of the 52 cards.
bool DealerRestricted(int32_t stake, int32_t bet);
