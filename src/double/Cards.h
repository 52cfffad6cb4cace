#pragma once
// The deck of the double game: card numbers 1..52 (0 = no card), their names, which are
// also the names of their pictures, their ranks and the dealing rule.
#include <array>
#include <cstdint>
#include <string>

#include "machine/MachineState.h"
#include "machine/Random.h"

constexpr int CardCount = 52;
constexpr int DealSize = 6; // position 1 is the dealer's card, 2..6 the player's choice

// Names of cards 1..52 at index 0..51: face text then suit letter, "2P" to "AB".
extern const std::array<const char*, CardCount> CardNames;

// Picture of the back, shown for every face-down card.
extern const char* const CardBack;

using TDeal = TArray1<int32_t, DealSize>;

// Rank 1 ("2") to 13 ("A"): number mod 13, with 0 read as 13. Only ranks are compared.
int32_t rank(int32_t card);

// How a pick ends: the player's card against the dealer's, by rank alone. The stake's
// doubling and its cap are in Stakes.h.
enum class TPickOutcome { Won, Tie, Lost };
TPickOutcome PickOutcome(int32_t dealerCard, int32_t pickedCard);

// A card as a player says it: "queen of spades"; its rank alone: "queen". "" for a number
// that is no card.
std::string CardInWords(int32_t card);
std::string RankInWords(int32_t card);

// Name of the picture for a card. Only a damaged stored state holds a number outside
// 1..52; such a card shows its back rather than reading past the name table.
std::string CardPicture(int32_t card);

// The dealing rule's guard: once the stake reaches ten bets the dealer's card is a 9 or higher.
inline bool DealerCardHigh(int32_t stake, int32_t bet) {
    return int64_t{stake} >= int64_t{10} * bet;
}
inline bool IsHighCard(int32_t card) {
    return rank(card) >= 8; // "9" and above
}

// Deals cards[position]. While DealerCardHigh the dealer's card is redrawn until IsHighCard;
// every position is redrawn while it matches another dealt card.
void DealCard(int position, TDeal& cards, int32_t stake, int32_t bet, TRandom& random);

// A fresh deal of all six positions, the dealer's card first.
void DealCards(TDeal& cards, int32_t stake, int32_t bet, TRandom& random);
