// What a screen reader finds in the window and hears after a spin, a deal and a pick.
#include <algorithm>
#include <map>

#include "FormFixture.h"
#include "app/Spoken.h"
#include "double/Cards.h"
#include "machine/Reels.h"

namespace {
// The first item whose whole name matches is returned. The pointer points into the caller's
// vector, so the list must stay in a variable for as long as the item is used.
const TAccessItem* Named(const std::vector<TAccessItem>& items, const std::string& name) {
    for (const TAccessItem& item : items)
        if (item.Name == name) return &item;
    return nullptr;
}

std::string Listing(const std::vector<TAccessItem>& items) {
    std::string text;
    for (const TAccessItem& item : items) text += "\n  " + item.Name + " | " + item.Value;
    return text;
}

class Spoken : public FormTest {
protected:
    // Deals with the dealer's card `dealer` and `picked` at position 2, from a pending win.
    void DealAndPick(int32_t win, const std::string& dealer, const std::string& picked) {
        // The state after a win is set by hand, without a spin. No draws go to the reels and
        // nothing has been announced yet, so tests can count announcements from the deal on.
        Form.Line = 8;
        Form.Mul = 6;
        Form.UpdateDisplay();
        Form.PendingWin = win;
        Form.ButtonStart->SetVisible(false);
        Form.ButtonDouble->SetVisible(true);
        Form.ButtonTakeWin->SetVisible(true);
        Form.NumPendingWin->SetVisible(true);
        // The draws must be queued before the click that deals. The dealer's card is drawn first,
        // then the five to pick from. A draw counts from 0 and Card from 1, hence the minus one.
        for (const std::string& name : {dealer, picked, std::string("2T"), std::string("3T"),
                                        std::string("4T"), std::string("5T")})
            Random.Push(Card(name) - 1);
        Form.ButtonDoubleClick();
        ASSERT_EQ(Form.Phase(), TPhase::AwaitPick);
        // Image 1 is the dealer's card, so image 2 is the one read out as "card 1".
        Form.CardClick(2);
    }
};
} // namespace

// Every control is read by exactly one item when all of them show: none is forgotten when
// the layout grows, none read twice.
TEST_F(Spoken, EveryControlBelongsToOneItem) {
    for (const auto& control : Form.Controls()) control->SetVisible(true);
    for (int k = 1; k <= 8; ++k) Form.LineWinLabel(k)->SetCaption("5");
    for (int k = 1; k <= 6; ++k) Form.CardImage(k)->LoadPicture(CardBack);
    Form.LabelDoubleHint->SetCaption("Tie: the stake stays"); // read only while it says something
    // Counts, for each control, the items that have it among their parts. A control that no item
    // reads has no entry, and operator[] below turns that into 0.
    auto reads = [this] {
        std::map<const TControl*, int> count;
        for (const TAccessItem& item : ReadingOrder(Form))
            for (const TControl* part : item.Parts) ++count[part];
        return count;
    };
    // No single listing can hold both START and the "WIN" under it, so two are taken. Each alone
    // may read a control at most once, and both together must read it at least once: START itself
    // counts 1 + 0, "WIN" 0 + 1.
    auto withStart = reads();
    Form.ButtonStart->SetVisible(false); // it covers "WIN"
    auto withoutStart = reads();
    for (const auto& control : Form.Controls()) {
        const TControl* c = control.get();
        EXPECT_LE(withStart[c], 1) << c->Name;
        EXPECT_LE(withoutStart[c], 1) << c->Name;
        EXPECT_GE(withStart[c] + withoutStart[c], 1) << c->Name;
    }
}

// Name finds the item and the rest is what it must say. An empty Value or Shortcut is a
// requirement too, as it is compared like any other.
struct TSpokenCase {
    const char* Name;
    TAccessRole Role;
    const char* Value;
    const char* Shortcut;
};

class ReadyMachine : public Spoken, public testing::WithParamInterface<TSpokenCase> {};

// A fresh machine with a credit of 84, the bet at 3 lines x 2.
TEST_P(ReadyMachine, ReadsAsWritten) {
    SetBet(3, 2, 84);
    const auto items = ReadingOrder(Form);
    const TAccessItem* item = Named(items, GetParam().Name);
    ASSERT_NE(item, nullptr) << GetParam().Name << " not among" << Listing(items);
    EXPECT_EQ(item->Role, GetParam().Role) << item->Name;
    EXPECT_EQ(item->Value, GetParam().Value) << item->Name;
    EXPECT_EQ(item->Shortcut, GetParam().Shortcut) << item->Name;
}

const TSpokenCase ReadyCases[] = {
    {"Credit", TAccessRole::Text, "84", ""},
    {"Bet", TAccessRole::Text, "3x2=6", ""},
    {"Win", TAccessRole::Text, "0", ""},
    {"Insert cone", TAccessRole::Text, "0", ""},
    {"Start Count", TAccessRole::Text, "0", ""},
    {"line 3", TAccessRole::Text, "played", ""},
    {"line 4", TAccessRole::Text, "not played", ""},
    {"JP-JP-JP - 10000", TAccessRole::Text, "", ""},
    {"ANY BAR-ANY BAR-LIT - 2", TAccessRole::Text, "", ""},
    {"SET BET", TAccessRole::Grouping, "", ""},
    {"INSERT CONE", TAccessRole::Grouping, "", ""},
    {"START", TAccessRole::PushButton, "", "S"},
    {"Line 1", TAccessRole::PushButton, "", "1"},
    {"Line 8", TAccessRole::PushButton, "", "8"},
    {"x1", TAccessRole::PushButton, "", "Ctrl+1"},
    {"x6", TAccessRole::PushButton, "", "Ctrl+6"},
    {"10 руб.", TAccessRole::PushButton, "", "Shift+1"},
    {"500 руб.", TAccessRole::PushButton, "", "Shift+4"},
    {"Pay Out", TAccessRole::PushButton, "", "P"},
};
INSTANTIATE_TEST_SUITE_P(Items, ReadyMachine, testing::ValuesIn(ReadyCases));

TEST_F(Spoken, HiddenControlsAreNotListedAndTheCountersComeFirst) {
    const auto items = ReadingOrder(Form);
    for (const char* hidden : {"Double", "Take Win", "WIN", "MAX", "dealer's card: none"})
        EXPECT_EQ(Named(items, hidden), nullptr) << hidden << " is hidden";
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0].Name, "Win");
    EXPECT_EQ(items[1].Name, "Credit");
    EXPECT_EQ(items[2].Name, "Bet");
    // A caption and its number are one item, standing where both stand.
    const TAccessItem* credit = Named(items, "Credit");
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->Bounds.Left, Form.LabelCredit->Left());
    EXPECT_EQ(credit->Bounds.Right, Form.NumCredit->BoundsRect().Right);
}

TEST_F(Spoken, AWinningSpinIsSummedUpAndItsCellsAndMarksSayWhatWon) {
    // Eight lines x 2 cost 16, exactly the credit, so the spin can just be paid.
    SetBet(8, 2, 16);
    SpinTo(17, 13, 10);
    ASSERT_EQ(Form.PendingWin, 630);
    std::string symbols;
    // The expected text is built from the reel strips, row by row. A stop names the middle row, so
    // reel 1 at stop 17 shows positions 16, 17 and 18 (stop + row - 2). A space parts the cells of
    // a row, a comma parts the rows, and an empty cell is said as "blank".
    for (int row = 1; row <= 3; ++row) {
        if (row > 1) symbols += ", ";
        const int32_t stops[] = {17, 13, 10};
        for (int reel = 1; reel <= 3; ++reel) {
            const std::string s = StopText(ReelStrip(reel), stops[reel - 1] + row - 2);
            symbols += (reel > 1 ? " " : "") + (s.empty() ? std::string("blank") : s);
        }
    }
    ASSERT_EQ(Host.Announcements.size(), 1u);
    EXPECT_EQ(Host.Announcements[0], symbols + ": win 630 on lines 1, 2, 4, 6 and 8");

    const auto items = ReadingOrder(Form);
    const TAccessItem* mark = Named(items, "line 4 win");
    ASSERT_NE(mark, nullptr) << Listing(items);
    // The mark gives the line's win before the multiplier: 100 x 2 makes 200 of the 630.
    EXPECT_EQ(mark->Value, "100 x 2");
    EXPECT_EQ(Named(items, "line 3 win"), nullptr) << "a line that won nothing shows no mark";
    const TAccessItem* win = Named(items, "WIN");
    ASSERT_NE(win, nullptr) << Listing(items);
    EXPECT_EQ(win->Value, "630");
    EXPECT_NE(Named(items, "Double"), nullptr);
    EXPECT_EQ(Named(items, "START"), nullptr);
    // Reel 2's bottom cell is the only one on no winning line.
    int winning = 0;
    for (const TAccessItem& item : items)
        if (item.Role == TAccessRole::Graphic) {
            // Searching backwards from position 0 can match only at the start, so this tests a
            // prefix. A cell must say "winning" exactly when it is not reel 2, row 3.
            const bool won = item.Value.find("winning") != std::string::npos;
            winning += won;
            EXPECT_EQ(won, item.Value.rfind("reel 2, row 3", 0) != 0) << item.Value;
        }
    // Nine cells less one. The count also catches a list with too few graphics, for which the loop
    // alone would pass.
    EXPECT_EQ(winning, 8);
}

TEST_F(Spoken, ALosingSpinSaysNoWinAndBlankCellsSayBlank) {
    SetBet(1, 1, 5);
    SpinTo(1, 1, 1);
    ASSERT_EQ(Host.Announcements.size(), 1u);
    const std::string& said = Host.Announcements[0];
    // ": no win" has 8 characters, so only the end of the text is compared and the symbols before
    // it are left open.
    EXPECT_EQ(said.substr(said.size() - 8), ": no win") << said;
    for (const TAccessItem& item : ReadingOrder(Form)) {
        if (item.Role != TAccessRole::Graphic) continue;
        EXPECT_FALSE(item.Name.empty()) << item.Value << " has a name, \"blank\" if none";
    }
    EXPECT_EQ(SpokenSymbol(""), "blank");
}

TEST_F(Spoken, AStartTheCreditCannotPaySaysSo) {
    SetBet(8, 1, 3);
    // Eight lines x 1 cost 8 and the credit is 3. No draws are queued for this click, as it must
    // end with the message and no spin.
    Form.ButtonStartClick();
    ASSERT_EQ(Host.Announcements.size(), 1u);
    EXPECT_EQ(Host.Announcements[0], "no spin: the credit 3 is less than the bet 8");
}

struct TPickCase {
    const char* Dealer;
    const char* Picked;
    const char* Said;
    const char* CardName;
};

class PickSpoken : public Spoken, public testing::WithParamInterface<TPickCase> {};

TEST_P(PickSpoken, NamesBothCardsAndTheResult) {
    DealAndPick(10, GetParam().Dealer, GetParam().Picked);
    // The deal makes the first announcement and the pick the second.
    ASSERT_EQ(Host.Announcements.size(), 2u);
    EXPECT_EQ(Host.Announcements[0], std::string("dealer's card: ") +
                                         CardInWords(Card(GetParam().Dealer)) +
                                         "; pick a card with 1 to 5");
    EXPECT_EQ(Host.Announcements[1], GetParam().Said);
    const auto items = ReadingOrder(Form);
    EXPECT_NE(Named(items, GetParam().CardName), nullptr) << Listing(items);
}

// The letter after the rank is the suit: P spades, T clubs, C hearts, B diamonds. From a stake of
// 10, a higher card doubles it to 20, an equal rank leaves it at 10 although the suits differ, and
// a lower card loses it.
const TPickCase PickCases[] = {
    {"QP", "8T", "eight of clubs against the queen: lost", "card 1: eight of clubs, picked"},
    {"9P", "AC", "ace of hearts against the nine: won, stake 20", "card 1: ace of hearts, picked"},
    {"9P", "9B", "nine of diamonds against the nine: equal, stake 10",
     "card 1: nine of diamonds, picked"},
};
INSTANTIATE_TEST_SUITE_P(Results, PickSpoken, testing::ValuesIn(PickCases));

TEST_F(Spoken, ADealShowsTheDealersCardAndFiveFaceDown) {
    DealAndPick(10, "9P", "AC"); // won: the stake of 20 may be doubled again
    // Doubling again deals afresh and needs six more draws, the dealer's card first. The other
    // five must be read as face down, without giving away what they are.
    Random.Push(Card("QP") - 1);
    for (const char* name : {"4P", "2T", "3T", "4T", "5T"}) Random.Push(Card(name) - 1);
    Form.ButtonDoubleAgainClick();
    const auto items = ReadingOrder(Form);
    EXPECT_NE(Named(items, "dealer's card: queen of spades"), nullptr) << Listing(items);
    for (int k = 1; k <= 5; ++k)
        EXPECT_NE(Named(items, "card " + std::to_string(k) + ": face down"), nullptr)
            << k << Listing(items);
}

TEST(SpokenCards, EveryCardHasItsOwnName) {
    std::vector<std::string> names;
    for (int32_t card = 1; card <= CardCount; ++card) {
        names.push_back(CardInWords(card));
        EXPECT_EQ(CardOfPicture(CardPicture(card)), card);
    }
    // std::unique drops only equal neighbours, so the names are sorted first. It then returns the
    // end exactly when no two cards share a name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(CardInWords(Card("2P")), "two of spades");
    EXPECT_EQ(CardInWords(Card("10C")), "ten of hearts");
    EXPECT_EQ(CardInWords(Card("KB")), "king of diamonds");
    // Numbers that are no card, 0 here and 53 below, give an empty text. In the same way the card
    // back is the picture of no card and gives 0.
    EXPECT_EQ(CardInWords(0), "");
    EXPECT_EQ(RankInWords(Card("QP")), "queen");
    EXPECT_EQ(RankInWords(53), "");
    EXPECT_EQ(CardOfPicture(CardBack), 0);
}

// Buttons that show together never share a key, and in a deal no shown button answers a
// plain digit, which picks a card there.
TEST_F(Spoken, ShownButtonsHaveKeysOfTheirOwn) {
    auto check = [this](const char* phase) {
        std::vector<TShortcut> keys;
        for (const auto& control : Form.Controls()) {
            if (control->Kind != TControlKind::Button || !control->Visible()) continue;
            EXPECT_NE(control->Shortcut.Key, 0) << phase << ": " << control->Name;
            for (const TShortcut& other : keys)
                EXPECT_FALSE(other == control->Shortcut) << phase << ": " << control->Name;
            const bool deal =
                Form.Phase() == TPhase::AwaitPick || Form.Phase() == TPhase::PickShown;
            const TShortcut& key = control->Shortcut;
            // In a deal, a key without Ctrl or Shift must come after '9' in character order, as
            // letters do: 'D' passes and '1' fails. Outside a deal the condition holds for any
            // key.
            EXPECT_TRUE(!deal || key.Ctrl || key.Shift || key.Key > '9')
                << phase << ": " << control->Name;
            keys.push_back(control->Shortcut);
        }
    };
    check("ready");
    DealAndPick(10, "9P", "AC");
    check("after a won pick");
}

// The key comes first: no key is wider than a tab stop, so a box that expands the tab puts
// every caption in one column, "Game history" and "500 руб." included.
TEST_F(Spoken, TheKeysTextNamesEachButtonOnceKeyFirst) {
    const std::string text = KeysText(Form);
    for (const char* line : {"S\tSTART", "1\tLine 1", "Ctrl+6\tx6", "Shift+1\t10 руб.",
                             "P\tPay Out", "D\tDouble", "T\tTake Win", "T\tReturn"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // The loop has shown that the text is there, so the first and the last place found are the
    // same only if it occurs once.
    EXPECT_EQ(text.find("D\tDouble"), text.rfind("D\tDouble")) << text;
    // Line breaks stand between the lines and not after the last: 22 of them make 23 lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 1, 23) << text;
}

TEST_F(Spoken, CardsCarryTheirKeysOnlyWhileADealWaits) {
    DealAndPick(10, "9P", "AC");
    for (const TAccessItem& item : ReadingOrder(Form)) {
        // Reel cells are graphics as well, so they too are checked to have no key.
        if (item.Role == TAccessRole::Graphic) {
            EXPECT_EQ(item.Shortcut, "") << item.Name << " once the pick is shown";
        }
    }
    for (const char* name : {"9P", "4P", "2T", "3T", "4T", "5T"}) Random.Push(Card(name) - 1);
    Form.ButtonDoubleAgainClick();
    const auto items = ReadingOrder(Form);
    for (int k = 1; k <= 5; ++k) {
        const TAccessItem* card = Named(items, "card " + std::to_string(k) + ": face down");
        ASSERT_NE(card, nullptr) << k << Listing(items);
        EXPECT_EQ(card->Shortcut, std::to_string(k));
        // The digit and the list item must give the same action, or a key could pick another card
        // than the one read out with it.
        EXPECT_EQ(Form.PickByKey(static_cast<char>('0' + k)), card->Action) << "key " << k;
    }
    EXPECT_EQ(Named(items, "dealer's card: nine of spades")->Shortcut, "");
}

namespace {
// The deals of a double game: the dealer's 9 and an ace to pick (won), or the dealer's ace
// and a 2 (lost).
void QueueCards(TFixedRandom& random, bool won) {
    for (const char* name : won ? std::vector<const char*>{"9P", "AP", "2T", "3T", "4T", "5T"}
                                : std::vector<const char*>{"AP", "2T", "3T", "4T", "5T", "6T"})
        random.Push(Card(name) - 1);
}

// What the player did: the bet and the credit it started from, a win offered (0: none), the
// picks of a double game (won ones, then one lost if asked) and the button pressed last.
struct TSaidCase {
    const char* What;
    int32_t Line, Mul, Credit, Offered;
    int Won;
    bool Lost;
    const char* Pressed;
    const char* Said;
};
void PrintTo(const TSaidCase& c, std::ostream* out) {
    *out << c.What;
}

// Each won pick doubles the offer: 768 becomes 1,536 after one and 49,152 after six, and the
// credit of 500 is added to that. 2,147,483,000 + 768 would pass 2,147,483,647, the largest 32-bit
// value, so the old credit is paid out first and only the 768 remains.
const TSaidCase SaidCases[] = {
    {"a coin", 1, 1, 10, 0, 0, false, "ButtonCoin50", "credit 60"},
    {"Take Win", 1, 1, 500, 768, 0, false, "ButtonTakeWin", "took 768, credit 1,268"},
    {"Take Win of a doubled win", 1, 1, 500, 768, 1, false, "ButtonEndDouble",
     "took 1,536, credit 2,036"},
    {"Return at the cap", 1, 1, 500, 768, 6, false, "ButtonEndDouble",
     "took 49,152, credit 49,652"},
    {"Return after a lost pick", 1, 1, 500, 768, 2, true, "ButtonEndDouble",
     "stake lost, credit 500"},
    {"a win the credit cannot hold", 1, 1, 2147483000, 768, 0, false, "ButtonTakeWin",
     "paid out 2,147,483,000, took 768, credit 768"},
    {"Pay Out", 1, 1, 143, 0, 0, false, "ButtonPayOut", "paid out 143, credit 0"},
    {"Line 8 at x2", 1, 2, 0, 0, 0, false, "ButtonLine8", "bet 16"},
    {"x2 on eight lines", 8, 1, 0, 0, 0, false, "ButtonMul2", "bet 16"},
};

class MoneySaid : public Spoken, public testing::WithParamInterface<TSaidCase> {};
} // namespace

// Every change of the credit and of the bet is heard wherever the focus is: the counters that
// change are out of focus, and readers speak their value changes only on request.
TEST_P(MoneySaid, AsTheCreditOrTheBetItLeft) {
    const TSaidCase& c = GetParam();
    SetBet(c.Line, c.Mul, c.Credit);
    if (c.Offered) OfferWin(c.Offered);
    // With Won = 2 and Lost set there are three rounds: picks 0 and 1 are below Won and win, pick
    // 2 loses. The first deal starts from the offered win, so it has a button of its own; later
    // ones go on from the shown pick.
    for (int pick = 0; pick < c.Won + (c.Lost ? 1 : 0); ++pick) {
        QueueCards(Random, pick < c.Won);
        (pick == 0 ? Form.ButtonDouble : Form.ButtonDoubleAgain)->Click();
        Form.CardImage(2)->Click();
    }
    Find(c.Pressed)->Click();
    ASSERT_FALSE(Host.Announcements.empty()) << c.What << ": nothing said";
    // Deals and picks are announced too, so only the last text, the one the pressed button caused,
    // is compared.
    EXPECT_EQ(Host.Announcements.back(), c.Said) << c.What;
    EXPECT_TRUE(Host.Errors.empty()) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Changes, MoneySaid, testing::ValuesIn(SaidCases));
