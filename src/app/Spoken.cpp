/*
 * Turns the window's controls and the machine's state into words for a screen reader. ReadingOrder
 * drives a TReader, whose methods each look at one control or pair, skip what is out of sight and
 * append an item, so the order of the calls is the order of reading. The announcement functions
 * build one sentence each from the state; the one for a spin also takes the symbols and the
 * winning lines from the controls, so these must show the same spin as the state. ButtonKeys
 * collects the buttons' keys and KeysText lays them out as lines.
 */
#include "app/Spoken.h"

#include <algorithm>

#include "app/GameControls.h"
#include "common/NumText.h"
#include "double/Cards.h"
#include "machine/PayLines.h"
#include "machine/Reels.h"

namespace {
// "Credit:" is read "Credit".
std::string CaptionName(const std::string& caption) {
    // Trimmed again after the colon goes, so that "Credit :" also gives "Credit" with no space
    // left at the end.
    std::string name = Trimmed(caption);
    if (!name.empty() && name.back() == ':') name.pop_back();
    return Trimmed(name);
}

// The smallest rectangle that holds both, including any gap between them.
TRect Union(const TRect& a, const TRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// The common start of an item: the bounds are the control's own and Parts points at the control
// without owning it, so the item must not outlive the control. Callers then replace or add what
// differs, as Pair does with Parts and Bounds.
TAccessItem Item(TAccessRole role, const TControl& control, std::string name,
                 std::string value = "") {
    TAccessItem item;
    item.Role = role;
    item.Name = std::move(name);
    item.Value = std::move(value);
    item.Bounds = control.BoundsRect();
    item.Parts = {&control};
    return item;
}

// "1, 2 and 5".
std::string Listed(const std::vector<int>& numbers) {
    // Only the last number gets " and " before it: for 1, 2, 5 the separators are ", " at i = 1
    // and " and " at i = 2. One number stands alone, and an empty list gives an empty text.
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[i]);
    }
    return text;
}

// Collects the items of one reading. Each method appends at most one item to Items, and nothing
// when its control is hidden, so the caller can name every control without asking which game is
// on.
class TReader {
public:
    explicit TReader(const TGameControls& controls) : Form(controls) {}

    // A painted control is out of sight where a shown button lies over its middle ("WIN"
    // under START).
    bool Seen(const TControl* control) const {
        if (!control->Visible()) return false;
        // Only the middle point is tested: a button that covers just an edge of the control leaves
        // it readable. Both panels are searched, and a hidden button covers nothing.
        const TRect& box = control->BoundsRect();
        const int x = (box.Left + box.Right) / 2, y = (box.Top + box.Bottom) / 2;
        for (const auto* panel : {&Form.MachinePanel, &Form.DoublePanel})
            for (const TControl* other : *panel)
                if (other->Kind == TControlKind::Button && other->Visible() &&
                    other->BoundsRect().Contains(x, y))
                    return false;
        return true;
    }

    // A caption and the number it introduces, read as one: "Credit", value "84".
    void Pair(const TLabel* caption, const TLabel* number) {
        // Both halves must be in sight, or neither is read; a number without its caption would
        // mean nothing to a listener.
        if (!Seen(caption) || !Seen(number)) return;
        TAccessItem item = Item(TAccessRole::Text, *number, CaptionName(caption->Caption()),
                                Trimmed(number->Caption()));
        // Item knew only the number; the caption is added to the parts and the bounds, so that the
        // two count as one thing on the screen as well.
        item.Parts = {number, caption};
        item.Bounds = Union(caption->BoundsRect(), number->BoundsRect());
        Items.push_back(std::move(item));
    }
    void Text(const TLabel* label) {
        if (Seen(label) && !Trimmed(label->Caption()).empty())
            Items.push_back(Item(TAccessRole::Text, *label, Trimmed(label->Caption())));
    }
    // The place is given as the value, counted from 1. A win is known only by the cell's red
    // colour, so a change of that colour on the reels must be made here too.
    void Cell(int reel, int row) {
        const TLabel* cell = Form.Cell(reel, row);
        if (!cell->Visible()) return;
        std::string where = "reel " + std::to_string(reel) + ", row " + std::to_string(row);
        if (cell->Color() == clRed) where += ", winning";
        Items.push_back(Item(TAccessRole::Graphic, *cell, SpokenSymbol(cell->Caption()), where));
    }
    // A line's marker is blue while the line is played.
    void Marker(int k) {
        const TLabel* marker = Form.LineMarker(k);
        if (!marker->Visible()) return;
        Items.push_back(Item(TAccessRole::Text, *marker, "line " + std::to_string(k),
                             marker->Font().Color == clGrayText ? "not played" : "played"));
    }
    // A line's win mark: its pay, and "x6" after it when the multiplier counts.
    void WinMark(int k) {
        const TLabel* mark = Form.LineWinLabel(k);
        std::string text = Trimmed(mark->Caption());
        if (!mark->Visible() || text.empty()) return;
        if (text[0] == '-' || text[0] == '\\' || text[0] == '/') text = Trimmed(text.substr(1));
        // Without an "x" the text is the pay alone and stays as it is.
        if (const size_t times = text.find('x'); times != std::string::npos)
            text = text.substr(0, times) + " x " + text.substr(times + 1);
        Items.push_back(Item(TAccessRole::Text, *mark, "line " + std::to_string(k) + " win", text));
    }
    void Button(TButton* button) {
        if (!button->Visible()) return;
        TAccessItem item = Item(TAccessRole::PushButton, *button, button->Caption());
        item.Shortcut = ShortcutText(button->Shortcut);
        // The item keeps the button itself, which is what ties the spoken item to the control it
        // stands for.
        item.Action = button;
        Items.push_back(std::move(item));
    }
    void Group(const TGroupBox* box) {
        if (box->Visible()) Items.push_back(Item(TAccessRole::Grouping, *box, box->Caption()));
    }
    // Position 1 is the dealer's and 2 to 6 are the player's, said as cards 1 to 5 to agree with
    // the keys that pick them: k = 4 is "card 3".
    void Card(int k) {
        TImage* image = Form.CardImage(k);
        if (!image->Visible()) return;
        const int32_t card = CardOfPicture(image->Picture());
        std::string name = k == 1 ? "dealer's card: " : "card " + std::to_string(k - 1) + ": ";
        // CardOfPicture gives 0 both for no picture and for a picture that is not a card's face,
        // so the empty name is what tells "none" from "face down".
        name += card ? CardInWords(card) : image->Picture().empty() ? "none" : "face down";
        if (image->Marked()) name += ", picked";
        TAccessItem item = Item(TAccessRole::Graphic, *image, name);
        if (k > 1) item.Action = image; // the dealer's card is not for picking
        // The key is named only while the card is on offer; at other times the item has none.
        if (image->Offered()) item.Shortcut = ShortcutText(image->Shortcut);
        Items.push_back(std::move(item));
    }

    const TGameControls& Form;
    // In order of reading, because the methods only append.
    std::vector<TAccessItem> Items;
};
} // namespace

int32_t CardOfPicture(const std::string& picture) {
    // Cards count from 1 and CardNames from 0, hence the subtraction; this leaves 0 free to mean
    // "not a card".
    for (int32_t card = 1; card <= CardCount; ++card)
        if (picture == CardNames[static_cast<size_t>(card - 1)]) return card;
    return 0;
}

std::string SpokenSymbol(const std::string& caption) {
    return SymbolInWords(Trimmed(caption));
}

// Controls of both games are named in one fixed sequence; the hidden ones drop out in TReader. A
// new control is read only if it is given a call here, at the place where it should be heard.
std::vector<TAccessItem> ReadingOrder(const TGameControls& f) {
    TReader read(f);
    // The counters along the top.
    read.Pair(f.LabelWin, f.NumWin);
    read.Pair(f.LabelCredit, f.NumCredit);
    read.Pair(f.LabelBet, f.NumBet);
    read.Pair(f.LabelCoinsThisGame, f.NumCoinsThisGame);
    read.Pair(f.LabelPaidThisGame, f.NumPaidThisGame);
    // The reels row by row, which lines are played and what each won.
    for (int row = 1; row <= 3; ++row)
        for (int reel = 1; reel <= 3; ++reel) read.Cell(reel, row);
    for (int k = 1; k <= PayLineCount; ++k) read.Marker(k);
    for (int k = 1; k <= PayLineCount; ++k) read.WinMark(k);
    // The pay table, top to bottom.
    for (int k = 1; k <= PayTableRowCount; ++k) read.Text(f.PayRow(k));
    read.Group(f.BoxSetBet);
    for (int k = 1; k <= PayLineCount; ++k) read.Button(f.LineButton(k));
    for (int k = 1; k <= MultiplierCount; ++k) read.Button(f.MulButton(k));
    read.Button(f.ButtonDouble);
    read.Button(f.ButtonStart);
    read.Pair(f.LabelPendingWin, f.NumPendingWin);
    read.Button(f.ButtonTakeWin);
    read.Group(f.BoxCoins);
    for (const int32_t amount : CoinAmounts) read.Button(f.CoinButton(amount));
    read.Button(f.ButtonPayOut);
    read.Pair(f.LabelPayIn, f.NumPayIn);
    read.Pair(f.LabelPayOut, f.NumPayOut);
    read.Pair(f.LabelStartCount, f.NumStartCount);
    // The double game.
    read.Pair(f.LabelStakeCap, f.NumStakeCap);
    read.Text(f.LabelDoubleHint);
    for (int k = 1; k <= DealSize; ++k) read.Card(k);
    read.Pair(f.LabelYourBet, f.NumYourBet);
    read.Pair(f.LabelStake, f.NumStake);
    read.Pair(f.LabelCanWin, f.NumCanWin);
    read.Button(f.ButtonDoubleAgain);
    read.Button(f.ButtonEndDouble);
    return read.Items;
}

std::string NoSpinAnnouncement(const TMachineState& state) {
    return "no spin: the credit " + GroupedNumText(state.Credit) + " is less than the bet " +
           GroupedNumText(state.Bet);
}

// Rows are parted by commas and the symbols in a row by spaces. The symbols come from the cells'
// captions, so the reels must already show the result when this is called.
std::string SpinAnnouncement(const TMachineState& state, const TGameControls& controls) {
    std::string text;
    for (int row = 1; row <= 3; ++row) {
        if (row > 1) text += ", ";
        for (int reel = 1; reel <= 3; ++reel)
            text += (reel > 1 ? " " : "") + SpokenSymbol(controls.Cell(reel, row)->Caption());
    }
    // A line has won when its win label has a caption that is not blank; the amount, in contrast,
    // comes from the state.
    std::vector<int> won;
    for (int k = 1; k <= PayLineCount; ++k)
        if (!Trimmed(controls.LineWinLabel(k)->Caption()).empty()) won.push_back(k);
    // Both a pending win and at least one marked line are needed, so the sentence can't end in "on
    // line" with no number.
    if (state.PendingWin <= 0 || won.empty()) return text + ": no win";
    return text + ": win " + GroupedNumText(state.PendingWin) + " on line" +
           (won.size() > 1 ? "s " : " ") + Listed(won);
}

std::string DealAnnouncement(const TMachineState& state) {
    return "dealer's card: " + CardInWords(state.Cards[1]) + "; pick a card with 1 to 5";
}

// Position 1 holds the dealer's card, so k must be a player's position. The stake is read as the
// state holds it, so the pick must have been settled before the call.
std::string PickAnnouncement(const TMachineState& state, int k) {
    const int32_t dealer = state.Cards[1], picked = state.Cards[k];
    std::string text = CardInWords(picked) + " against the " + RankInWords(dealer) + ": ";
    const TPickOutcome outcome = PickOutcome(dealer, picked);
    if (outcome == TPickOutcome::Lost) return text + "lost";
    text += outcome == TPickOutcome::Won ? "won, stake " : "equal, stake ";
    text += GroupedNumText(state.Stake);
    // Reaching the cap is said for an equal pick as well as a won one; a lost pick has returned
    // before this.
    if (state.Stake == state.StakeCap) text += ", the most it can be";
    return text;
}

std::string CoinAnnouncement(const TMachineState& state) {
    return "credit " + GroupedNumText(state.Credit);
}

// A Win of 0 is what marks a lost stake. With 200 paid out first and a Win of 768 the text starts
// "paid out 200, took 768"; with paidOutFirst at 0 that first part is left out.
std::string TakeAnnouncement(const TMachineState& state, int32_t paidOutFirst) {
    std::string text = paidOutFirst > 0 ? "paid out " + GroupedNumText(paidOutFirst) + ", " : "";
    text += state.Win > 0 ? "took " + GroupedNumText(state.Win) : "stake lost";
    return text + ", credit " + GroupedNumText(state.Credit);
}

std::string PayOutAnnouncement(const TMachineState& state, int32_t paid) {
    return "paid out " + GroupedNumText(paid) + ", credit " + GroupedNumText(state.Credit);
}

std::string BetAnnouncement(const TMachineState& state) {
    return "bet " + GroupedNumText(state.Bet);
}

std::vector<TKeyUse> ButtonKeys(const TGameControls& f) {
    std::vector<TKeyUse> keys; // Double and Take Win have one key in either panel
    const auto add = [&keys](const std::string& caption, const TShortcut& key) {
        // A button without a key has nothing to list.
        if (!key.Key) return;
        // Key and caption must both match to count as a repeat: two buttons with the same key and
        // caption give one entry, while one key under two captions gives two.
        const auto same = [&](const TKeyUse& use) { return use.Key == key && use.What == caption; };
        if (std::none_of(keys.begin(), keys.end(), same)) keys.push_back({key, caption});
    };
    // The lines, multipliers and coins are written out one by one here, unlike the loops in
    // ReadingOrder, so a button added to the window must be added to this list too. The order here
    // is the order the player reads.
    for (const TButton* button :
         {f.ButtonStart,    f.LineButton(1),   f.LineButton(2),     f.LineButton(3),
          f.LineButton(4),  f.LineButton(5),   f.LineButton(6),     f.LineButton(7),
          f.LineButton(8),  f.MulButton(1),    f.MulButton(2),      f.MulButton(3),
          f.MulButton(4),   f.MulButton(5),    f.MulButton(6),      f.CoinButton(10),
          f.CoinButton(50), f.CoinButton(100), f.CoinButton(500),   f.ButtonPayOut,
          f.ButtonDouble,   f.ButtonTakeWin,   f.ButtonDoubleAgain, f.ButtonEndDouble})
        add(button->Caption(), button->Shortcut);
    // When the button already shows this caption, the loop has added the pair and the check for
    // repeats drops this one.
    add(ReturnCaption, f.ButtonEndDouble->Shortcut); // whichever caption it shows now
    return keys;
}

// The line break goes before each line but the first, so the text ends without one and
// KeysHelpText can go on from there.
std::string KeysText(const TGameControls& f) {
    std::string text;
    for (const TKeyUse& use : ButtonKeys(f))
        text += (text.empty() ? "" : "\n") + ShortcutText(use.Key) + "\t" + use.What;
    return text;
}
