/*
 * Pins down the deck's numbering, names and ranks, the judging of a pick, and the dealing of the
 * cards. The first tests compare the lookup functions with names and ranks worked out from the
 * card number. The dealing tests come in two kinds: scripted draws fix the exact cards and the
 * number of draws used, and seeded generators run many deals to look for repeats and bias.
 * Throughout, position 1 of a deal is the dealer's card, the only one the stake can restrict.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "double/Cards.h"
#include "support/FixedRandom.h"

TEST(Deck, NamesRunThroughFacesWithinSuits) {
    const char* faces[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    const char* suits[] = {"P", "T", "C", "B"};
    for (int card = 1; card <= CardCount; ++card) {
        // Card numbers start at 1, so one is taken off before splitting into face and suit: card
        // 14 gives 13 % 13 = 0 and 13 / 13 = 1, hence "2T".
        const std::string expected = std::string(faces[(card - 1) % 13]) + suits[(card - 1) / 13];
        EXPECT_EQ(CardNames[static_cast<size_t>(card - 1)], expected) << "card " << card;
        EXPECT_EQ(CardPicture(card), expected) << "card " << card;
        EXPECT_EQ(rank(card), (card - 1) % 13 + 1) << CardPicture(card);
    }
}

TEST(Deck, RanksOfTheWorkedCards) {
    const std::pair<int32_t, int32_t> cases[] = {{1, 1},  {9, 9},   {10, 10}, {13, 13},
                                                 {14, 1}, {26, 13}, {27, 1},  {52, 13}};
    for (auto [card, expected] : cases) EXPECT_EQ(rank(card), expected) << CardPicture(card);
}

namespace {
// Searches the deck by name so that cases can be written readably. An unknown name fails the test
// without stopping it, and 0, which is no card's number, goes on to the caller.
int32_t CardNumber(const std::string& name) {
    for (int card = 1; card <= CardCount; ++card)
        if (name == CardNames[static_cast<size_t>(card - 1)]) return card;
    ADD_FAILURE() << "no card " << name;
    return 0;
}
} // namespace

// The one rule every pick is judged by: the window's, the history's and the spoken result.
TEST(Deck, APickIsJudgedByRankAloneWithTheAceHighest) {
    const struct {
        const char *Dealer, *Picked;
        TPickOutcome Outcome;
    } cases[] = {{"2T", "3T", TPickOutcome::Won},  {"3T", "2T", TPickOutcome::Lost},
                 {"KP", "AT", TPickOutcome::Won},  {"AP", "2B", TPickOutcome::Lost},
                 {"QP", "QB", TPickOutcome::Tie},  {"AP", "AT", TPickOutcome::Tie},
                 {"10P", "JP", TPickOutcome::Won}, {"9T", "10B", TPickOutcome::Won}};
    for (const auto& c : cases)
        EXPECT_EQ(PickOutcome(CardNumber(c.Dealer), CardNumber(c.Picked)), c.Outcome)
            << c.Picked << " against " << c.Dealer;
}

TEST(Deck, DamagedCardNumbersShowTheBackAndRankWithoutFault) {
    // Zero, negatives and both ends of the 32-bit range are here because a plain remainder of a
    // negative number could fall outside 1 to 13.
    for (int32_t card : {0, -1, 53, 1000, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(CardPicture(card), "RUB10") << card;
        EXPECT_GE(rank(card), 1) << card;
        EXPECT_LE(rank(card), 13) << card;
    }
}

struct DealerCase {
    int32_t Stake, Bet;
    std::vector<int32_t> Draws; // draws the dealer's card takes
    int32_t Dealer;
};

class DealerRule : public testing::TestWithParam<DealerCase> {};

// The restriction starts when the stake reaches ten bets: 480 against 48 is restricted, 479 is
// not. Each case scripts exactly the draws it should use up, so a redraw too few leaves some
// behind and fails the last check.
TEST_P(DealerRule, RestrictedToNineOrHigherFromTenBets) {
    const auto& c = GetParam();
    TFixedRandom random;
    for (int32_t d : c.Draws) random.Push(d);
    TDeal cards;
    DealCard(1, cards, c.Stake, c.Bet, random);
    EXPECT_EQ(cards[1], c.Dealer) << "WinBet " << c.Stake << " Bet " << c.Bet;
    EXPECT_EQ(random.Left(), 0u);
}

// Draw d deals card d + 1: 0 is the 2 of spades, 6 its 8, 7 its 9.
INSTANTIATE_TEST_SUITE_P(
    Stakes, DealerRule,
    testing::Values(DealerCase{480, 48, {0, 6, 7}, 8},          // exactly ten bets: 2 and 8 redrawn
                    DealerCase{479, 48, {0}, 1},                // one below: any card
                    DealerCase{10, 1, {19, 51}, 52},            // the 8 of clubs redrawn, ace kept
                    DealerCase{-5, 1, {3}, 4},                  // a lost stake restricts nothing
                    DealerCase{INT32_MAX, INT32_MAX, {0}, 1})); // ten bets beyond 32 bits

TEST(Deal, OnlyTheDealerIsRestrictedAndDuplicatesAreRedrawn) {
    // Position 1 takes the 7, position 2 the first 0, position 3 the next three draws (0, 7, 1),
    // and positions 4 to 6 one each.
    TFixedRandom random{7, 0, 0, 7, 1, 2, 3, 4};
    TDeal cards;
    DealCards(cards, 1000, 1, random);
    // The dealer's 9 of spades stands; position 2 keeps its 2 even under the restriction;
    // position 3 draws the 2 again, then the 9, and only its third draw stands.
    const int32_t expected[] = {8, 1, 2, 3, 4, 5};
    for (int k = 1; k <= DealSize; ++k) EXPECT_EQ(cards[k], expected[k - 1]) << "position " << k;
    EXPECT_EQ(random.Left(), 0u) << "draws left over";
    std::set<int32_t> distinct(cards.Items, cards.Items + DealSize);
    EXPECT_EQ(distinct.size(), 6u);
}

TEST(Deal, ManySeededDealsHoldSixDifferentCards) {
    TMersenneRandom random(2024);
    TDeal cards;
    for (int deal = 0; deal < 20000; ++deal) {
        // Odd deals stake 1000 against a bet of 1 and so restrict the dealer; even deals stake
        // nothing and leave every card open.
        DealCards(cards, deal % 2 ? 1000 : 0, 1, random);
        std::set<int32_t> distinct;
        for (int k = 1; k <= DealSize; ++k) {
            ASSERT_GE(cards[k], 1) << "deal " << deal << " position " << k;
            ASSERT_LE(cards[k], CardCount) << "deal " << deal << " position " << k;
            distinct.insert(cards[k]);
        }
        ASSERT_EQ(distinct.size(), 6u) << "deal " << deal;
        if (deal % 2) {
            // Rank 8 is the nine, as ranks count from 1 for the two.
            ASSERT_GE(rank(cards[1]), 8) << "deal " << deal;
        }
    }
}

namespace {
// Chi-square of counts against a uniform expectation, and a bound it stays under for a
// fair draw with a fixed seed (well beyond the 0.1% critical value).
double ChiSquare(const std::vector<int>& counts) {
    // Needs at least one category and a total above zero, as both end up as divisors.
    double total = 0;
    for (int c : counts) total += c;
    const double expected = total / static_cast<double>(counts.size());
    double chi2 = 0;
    for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
    return chi2;
}
// A chi-square value has mean df and variance 2 df, so this lies five standard deviations above
// the mean: for 24 categories, 23 + 5 * sqrt(46), about 56.9.
double Bound(size_t categories) {
    const double df = static_cast<double>(categories - 1);
    return df + 5 * std::sqrt(2 * df);
}
} // namespace

TEST(Deal, DealerUniformOverHighCardsAndOthersUniformOverWhatIsLeft) {
    TMersenneRandom random(99);
    std::vector<int> dealer(CardCount, 0);
    // Indexed by position, so entries 0 and 1 stay empty. Position k has 52 - k + 1 cards left to
    // it: 51 for the second, 47 for the sixth.
    std::vector<std::vector<int>> byRemaining(DealSize + 1);
    for (int k = 2; k <= DealSize; ++k)
        byRemaining[k].assign(static_cast<size_t>(CardCount - k + 1), 0);
    TDeal cards;
    const int deals = 120000;
    for (int deal = 0; deal < deals; ++deal) {
        DealCards(cards, 480, 48, random);
        ++dealer[static_cast<size_t>(cards[1] - 1)];
        // Where position k's card stands among the cards not dealt before it.
        for (int k = 2; k <= DealSize; ++k) {
            // Counts the undealt cards below this one. With 8 and 1 dealt before it, card 10
            // starts at 9 and drops twice to 7, for cards 2 to 7 and 9.
            int index = cards[k] - 1;
            for (int j = 1; j < k; ++j)
                if (cards[j] < cards[k]) --index;
            // Must come before the increment below, which would otherwise write outside the
            // vector.
            ASSERT_TRUE(index >= 0 && static_cast<size_t>(index) < byRemaining[k].size())
                << "deal " << deal << ": card " << k << " is " << cards[k]
                << ", dealt twice or outside the deck";
            ++byRemaining[k][static_cast<size_t>(index)];
        }
    }
    std::vector<int> high;
    for (int card = 1; card <= CardCount; ++card) {
        // Cards below the nine must never reach the dealer here, and their zero counts are kept
        // out of the uniformity check, which covers only the six high ranks in four suits.
        if (rank(card) <= 7)
            EXPECT_EQ(dealer[static_cast<size_t>(card - 1)], 0) << CardPicture(card);
        else
            high.push_back(dealer[static_cast<size_t>(card - 1)]);
    }
    ASSERT_EQ(high.size(), 24u);
    EXPECT_LT(ChiSquare(high), Bound(24));
    for (int k = 2; k <= DealSize; ++k)
        EXPECT_LT(ChiSquare(byRemaining[k]), Bound(byRemaining[k].size())) << "position " << k;
}
