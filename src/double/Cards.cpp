/*
 * Turns card numbers into ranks, words and picture names, settles a pick by rank, and deals
 * distinct cards from a random source. The arithmetic rests on the numbering: four runs of
 * thirteen, two to ace, so division by 13 yields both rank and suit. DealCards clears the deal,
 * then fills it through DealCard.
 */
#include "double/Cards.h"

#include <cassert>

const std::array<const char*, CardCount> CardNames = {
    "2P", "3P", "4P", "5P", "6P", "7P", "8P", "9P", "10P", "JP", "QP", "KP", "AP",
    "2T", "3T", "4T", "5T", "6T", "7T", "8T", "9T", "10T", "JT", "QT", "KT", "AT",
    "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "10C", "JC", "QC", "KC", "AC",
    "2B", "3B", "4B", "5B", "6B", "7B", "8B", "9B", "10B", "JB", "QB", "KB", "AB"};

const char* const CardBack = "RUB10";

// Card 37 gives 37 % 13 = 11, a queen; 52 gives 0, read as 13, an ace. The empty card 0 ranks 13
// too.
int32_t rank(int32_t card) {
    const int32_t r = (card % 13 + 13) % 13; // stays 0..12 for damaged negative numbers too
    return r == 0 ? 13 : r;
}

TPickOutcome PickOutcome(int32_t dealerCard, int32_t pickedCard) {
    const int32_t dealer = rank(dealerCard), picked = rank(pickedCard);
    return picked > dealer   ? TPickOutcome::Won
           : picked < dealer ? TPickOutcome::Lost
                             : TPickOutcome::Tie;
}

namespace {
const char* const RankWords[13] = {"two",  "three", "four", "five",  "six",  "seven", "eight",
                                   "nine", "ten",   "jack", "queen", "king", "ace"};
// Suits in the order of the card numbers: the pictures' letters P, T, C and B.
const char* const SuitWords[4] = {"spades", "clubs", "hearts", "diamonds"};
} // namespace

std::string RankInWords(int32_t card) {
    if (card < 1 || card > CardCount) return "";
    return RankWords[rank(card) - 1];
}

std::string CardInWords(int32_t card) {
    if (card < 1 || card > CardCount) return "";
    // Subtracting 1 keeps an ace in its own suit: card 13 gives 12 / 13 = 0, spades, where 13 / 13
    // would give clubs.
    return RankInWords(card) + " of " + SuitWords[(card - 1) / 13];
}

std::string CardPicture(int32_t card) {
    if (card < 1 || card > CardCount) return CardBack;
    return CardNames[static_cast<size_t>(card - 1)];
}

namespace {
int32_t DrawCard(TRandom& random) {
    return random.Draw(CardCount) + 1;
}
} // namespace

void DealCard(int position, TDeal& cards, int32_t stake, int32_t bet, TRandom& random) {
    assert(position >= 1 && position <= DealSize);
    if (position == 1 && DealerCardHigh(stake, bet)) {
        do {
            cards[1] = DrawCard(random);
        } while (!IsHighCard(cards[1]));
    } else {
        cards[position] = DrawCard(random);
    }
    for (int j = 1; j <= DealSize; ++j) {
        // Positions not yet dealt hold 0, which no draw from 1 to 52 can match.
        if (j == position || cards[position] != cards[j]) continue;
        cards[position] = DrawCard(random);
        j = 0; // scan again from the first position
    }
}

void DealCards(TDeal& cards, int32_t stake, int32_t bet, TRandom& random) {
    // Cards left from an earlier deal would otherwise count as duplicates and be kept out of this
    // one.
    for (int k = 1; k <= DealSize; ++k) cards[k] = 0;
    for (int k = 1; k <= DealSize; ++k) DealCard(k, cards, stake, bet, random);
}
