/*
 * Writes the rules as data: one function for each section returns a heading with its blocks, and
 * HowToPlay puts the sections in order. Captions come from the controls passed in, and many of the
 * numbers from the game's own rule functions, asked at each call, so a renamed button or changed
 * pay shows up without an edit here. The sentences around them are fixed and have to be kept true
 * by hand. Layout is left to the renderers.
 */
#include "app/HowToPlay.h"

#include <algorithm>

#include "app/PayRuleText.h"
#include "app/SystemItems.h"
#include "double/Cards.h"
#include "double/Stakes.h"
#include "history/History.h"
#include "machine/PayLines.h"
#include "sound/SoundChoice.h"

namespace {
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}
// The caption goes in as it stands, with a label's closing colon inside the quotes;
// TakeWinAndPayOut strips the colon first.
std::string Quoted(const TControl* control) {
    return Quoted(control->Caption());
}

// 0 gives "no", 10 gives "ten" and 11 gives "11"; a negative count also comes out in digits, since
// it cannot index the array.
std::string InWords(int count) {
    const char* const words[] = {"no",  "one",   "two",   "three", "four", "five",
                                 "six", "seven", "eight", "nine",  "ten"};
    return count >= 0 && count <= 10 ? words[count] : std::to_string(count);
}

THelpBlock Paragraph(std::string text) {
    return {THelpKind::Paragraph, {std::move(text)}, {}};
}

// ---- The keys -------------------------------------------------------------------------------

bool Follows(const TShortcut& next, const TShortcut& key) {
    // The upper limit keeps a run inside the digits: 9 follows 8, but nothing follows 9. The
    // modifiers have to match too, so Ctrl+2 follows Ctrl+1 while a plain 2 does not.
    return key.Key >= '0' && key.Key < '9' && next.Key == key.Key + 1 && next.Ctrl == key.Ctrl &&
           next.Shift == key.Shift && next.Function == key.Function;
}

// One row a key: what one key does in several places said together ("Take Win or Return"),
// and a run of three or more digits in a row said as one ("Ctrl+1 to Ctrl+6", "x1 to x6").
std::vector<std::array<std::string, 2>> KeyRows(const std::vector<TKeyUse>& uses) {
    // Uses of one key fold into its first entry, which keeps its place. This comes before the
    // search for runs, because a repeated key between two digits would break their run.
    std::vector<TKeyUse> keys;
    for (const TKeyUse& use : uses) {
        const auto same = std::find_if(keys.begin(), keys.end(),
                                       [&use](const TKeyUse& key) { return key.Key == use.Key; });
        if (same == keys.end())
            keys.push_back(use);
        else
            same->What += " or " + use.What;
    }
    std::vector<std::array<std::string, 2>> rows;
    // Each turn takes the longest run that starts at `first`: Ctrl+1 to Ctrl+6 give last - first =
    // 5 and one row. Only neighbours in the list are compared, so digits that stand apart in
    // `uses` are not joined.
    for (size_t first = 0; first < keys.size();) {
        size_t last = first;
        while (last + 1 < keys.size() && Follows(keys[last + 1].Key, keys[last].Key)) ++last;
        if (last - first >= 2) {
            rows.push_back({ShortcutText(keys[first].Key) + " to " + ShortcutText(keys[last].Key),
                            keys[first].What + " to " + keys[last].What});
        } else {
            // A run of two falls short of the limit, so `last` goes back and the next turn gives
            // the second digit a row of its own.
            last = first;
            rows.push_back({ShortcutText(keys[first].Key), keys[first].What});
        }
        first = last + 1;
    }
    return rows;
}

// The keys of the cards to pick from: "1 to 5".
std::string CardKeys(const TGameControls& f) {
    // Image 1 is left out, which leaves the DealSize - 1 cards that TheDoubleGame describes as
    // face down.
    return ShortcutText(f.CardImage(2)->Shortcut) + " to " +
           ShortcutText(f.CardImage(DealSize)->Shortcut);
}

std::vector<std::string> SystemItemsRead() {
    std::vector<std::string> items;
    for (const std::string& item : SystemItemTexts()) items.push_back(WithoutMark(item));
    return items;
}

// Keeps the order of SystemItemsRead, so in the closing sentence of Keys the letters line up with
// the items named before them.
std::vector<std::string> SystemItemLetters() {
    std::vector<std::string> letters;
    for (const std::string& item : SystemItemTexts()) letters.push_back({AccessLetter(item)});
    return letters;
}

// ---- The sections ---------------------------------------------------------------------------

THelpSection TheBet(const TGameControls& f) {
    std::vector<std::string> coins;
    for (const TButton* coin : f.CoinButtons) coins.push_back(coin->Caption());
    return {"The bet",
            {{THelpKind::Steps,
              {"Put money in with the coin buttons under " + Quoted(f.BoxCoins) + ": " +
                   Listed(coins, "or") + " a press.",
               "Choose how many pay lines to play with " + Quoted(f.LineButton(1)) + " to " +
                   Quoted(f.LineButton(PayLineCount)) + ", and a multiplier with " +
                   Quoted(f.MulButton(1)) + " to " + Quoted(f.MulButton(MultiplierCount)) +
                   ". A spin costs the lines times the multiplier: the bet, shown after " +
                   Quoted(f.LabelBet) + ".",
               "Press " + f.ButtonStart->Caption() +
                   ". The credit pays the bet and the reels turn; with less credit than the "
                   "bet nothing turns. Space, Enter or a click while they turn stops them at "
                   "once, where they were going to stop anyway.",
               "Winning lines turn red and show their pay, and their sum is offered as the win, "
               "under " +
                   Quoted(f.LabelPendingWin) + ". Take it or double it (below): the next spin " +
                   "waits until you have."},
              {}}}};
}

// The 3 given to LinePlayed and the 3 given to LineButton have to stay the same, or the sentence
// names one button and lists another's lines. The paragraph ends in a colon so that HelpText puts
// no blank line before the list.
THelpSection ThePayLines(const TGameControls& f) {
    std::vector<std::string> played;
    for (int k = 1; k <= PayLineCount; ++k)
        if (LinePlayed(k, 3)) played.push_back(std::to_string(k));
    THelpBlock lines{THelpKind::List, {}, {}};
    for (int k = 1; k <= PayLineCount; ++k)
        lines.Items.push_back("Line " + std::to_string(k) + ": " + PayLineShape(k) + ".");
    return {"The pay lines",
            {Paragraph("A line button plays the lines up to its own: " + Quoted(f.LineButton(3)) +
                       " plays lines " + Listed(played, "and") +
                       ". The blue markers at the left of the reels and above them show the "
                       "lines:"),
             lines}};
}

// "Nothing else" holds because PayPatterns starts from every combination with a pay above zero,
// and the sentence on blanks is added only when BlankNeverPays finds it true of those same
// combinations.
THelpSection WhatALinePays() {
    THelpBlock pays{THelpKind::List, {}, {}};
    for (const TPayPattern& pattern : PayPatterns()) pays.Items.push_back(PaySentence(pattern));
    return {"What a line pays",
            {Paragraph("A line pays by its three symbols, in any order, and its pay times the "
                       "multiplier is the line's win. The symbols are " +
                       SymbolsInWords() + "; " + ClassesInWords() + "." +
                       (BlankNeverPays() ? " A line with a blank on it never pays." : "") +
                       " These pay, and nothing else:"),
             pays,
             Paragraph("The pay table beside the reels shows most of them; what pays is the "
                       "rule above.")}};
}

THelpSection TheDoubleGame(const TGameControls& f) {
    // The strict comparisons keep the first card found of a rank, which is enough as only ranks
    // are put into words. `high` becomes the lowest-ranked high card; 0 means none found yet and
    // is tested first, so rank is not asked about card 0.
    int lowest = 1, highest = 1, high = 0;
    for (int card = 1; card <= CardCount; ++card) {
        if (rank(card) < rank(lowest)) lowest = card;
        if (rank(card) > rank(highest)) highest = card;
        if (IsHighCard(card) && (!high || rank(card) < rank(high))) high = card;
    }
    // Tries stakes of 1, 2, 3 and so on at a bet of 1. If 4 were the first to pass, the text would
    // say "four times the bet". The loop has no other end, so some stake has to pass.
    int bets = 1; // the stake, in bets, from which the dealer holds a high card
    while (!DealerCardHigh(bets, 1)) ++bets;
    return {
        "The double game",
        {Paragraph(Quoted(f.ButtonDouble) +
                   " stakes the win offered on a card instead: the dealer's card lies face up "
                   "beside " +
                   InWords(DealSize - 1) + " face down. Pick one of them with a click or with " +
                   CardKeys(f) +
                   ", left to right. A card higher than the dealer's doubles the stake, a "
                   "lower one loses it and an equal one keeps it; only the ranks count, from "
                   "the " +
                   RankInWords(lowest) + " up to the " + RankInWords(highest) +
                   ". The card you picked is framed. The line above the cards says how to "
                   "pick while a pick is awaited, and once it is shown whether it won, tied or "
                   "lost, or reached the cap."),
         Paragraph("After each pick, " + Quoted(f.ButtonDoubleAgain) + " deals again and " +
                   Quoted(TakeWinCaption) + " takes the stake into the credit. The stake can " +
                   "double at most " + InWords(Doublings) + " times: up to " +
                   std::to_string(DoubleCap(1)) + " times the win, the cap shown after " +
                   Quoted(f.LabelStakeCap) + ". Once the stake reaches the cap, or a pick has " +
                   "lost it, only " + Quoted(ReturnCaption) +
                   " is offered: it ends the game with the stake, or with nothing after a loss."),
         Paragraph("From a stake of " + InWords(bets) +
                   " times the bet up, the dealer's card is always a " + RankInWords(high) +
                   " or higher, so a pick there loses more often than it wins.")}};
}

THelpSection TakeWinAndPayOut(const TGameControls& f) {
    // Drops one closing colon so that the caption can stand inside a sentence: "Bet:" becomes
    // "Bet". The empty test comes first because back() needs at least one character.
    const auto read = [](const TControl* label) {
        std::string caption = label->Caption();
        if (!caption.empty() && caption.back() == ':') caption.pop_back();
        return caption;
    };
    return {TakeWinCaption + std::string(" and ") + f.ButtonPayOut->Caption(),
            {Paragraph(Quoted(TakeWinCaption) +
                       " adds the win, or in the double game the stake, to the credit, and " +
                       f.ButtonStart->Caption() + " shows again. " + Quoted(f.ButtonPayOut) +
                       " pays the whole credit out, which empties it; a win still offered stays "
                       "offered."),
             Paragraph("At the top right, " + Quoted(read(f.LabelCoinsThisGame)) +
                       " counts the coins put in since the last pay-out, and " +
                       Quoted(read(f.LabelPaidThisGame)) +
                       " what was paid out since the last coin. The grey line at the bottom "
                       "counts over the machine's life the money paid in (" +
                       Quoted(read(f.LabelPayIn)) + "), paid out (" + Quoted(read(f.LabelPayOut)) +
                       ") and the spins (" + Quoted(read(f.LabelStartCount)) + ").")}};
}

THelpSection Keys(const TGameControls& f) {
    // Buttons go in before menu items, and KeyRows keeps that order, both for the rows and for the
    // uses joined by "or".
    std::vector<TKeyUse> uses = ButtonKeys(f);
    const std::vector<TKeyUse> items = SystemItemKeys();
    uses.insert(uses.end(), items.begin(), items.end());
    THelpBlock table{THelpKind::Keys, {}, KeyRows(uses)};
    // Added after KeyRows has run: passed through it, these digits would merge with other uses of
    // the same keys, and the condition "while the cards are dealt" would have no place in the key
    // column.
    table.Rows.push_back(
        {CardKeys(f) + ", while the cards are dealt", "pick a card, left to right"});
    return {
        "Keys for every button",
        {Paragraph("Each button has a key of its own, which works wherever the focus is in the "
                   "game's window and does nothing while its button is hidden; " +
                   WithoutMark(HowToPlayMenuText) +
                   ", the game history, the statistics and the sound have one too:"),
         table,
         Paragraph("A digit may come from the main keys or from the number pad, there without "
                   "Shift. Tab moves among the buttons, and Space or Enter presses the one with "
                   "the focus. After a win the focus is on " +
                   Quoted(TakeWinCaption) + ", after taking it on " + f.ButtonStart->Caption() +
                   ", so pressing Enter again and again never changes the bet. Keys pressed "
                   "while the reels turn are not kept for later."),
         Paragraph("The window's menu (Alt+Space, or its icon at the top left) holds the game's "
                   "items " +
                   Listed(SystemItemsRead(), "and") + "; after Alt+Space, " +
                   Listed(SystemItemLetters(), "or") + " chooses one.")}};
}

// The registry keys, folders and file names are typed out here, so moving any of them needs an
// edit by hand; only the number of games and the sound value's name follow their constants.
// HelpText takes the backquotes out for the window.
THelpSection WhereTheMoneyIsKept() {
    return {"Where the money is kept",
            {Paragraph("Everything on the machine, the credit, the bet, the counters and a win or "
                       "a double game still open, is kept for your Windows user: in the "
                       "registry key `Software\\Tarvel` (of `HKEY_CURRENT_USER`, or of "
                       "`HKEY_LOCAL_MACHINE` where the game may write there) at every normal "
                       "end, and after every change in the recovery file `Tarvel.$$$` in the "
                       "folder `%TMP%` names. A crash, a kill or a power cut costs nothing: the "
                       "next start goes on where you were."),
             Paragraph("The last " + InWords(MaxGames) +
                       " games are kept in `%LOCALAPPDATA%\\Tarvel\\History.dat`, the "
                       "statistics in `%LOCALAPPDATA%\\Tarvel\\Statistics.dat` beside it, and "
                       "your choice of sound as the value " +
                       Quoted(SoundValue) +
                       " of `HKEY_CURRENT_USER\\Software\\Tarvel`. Uninstalling the game keeps "
                       "all of them; the README (`README.txt` beside the program) tells how to "
                       "remove them, and what the game does with a file it cannot use.")}};
}
} // namespace

// Both renderings keep this order, and TheBet calls the double game "below", so that section has
// to stay after it. The result holds its own strings: a caption changed later shows only in a new
// call.
std::vector<THelpSection> HowToPlay(const TGameControls& controls) {
    return {TheBet(controls),        ThePayLines(controls),      WhatALinePays(),
            TheDoubleGame(controls), TakeWinAndPayOut(controls), Keys(controls),
            WhereTheMoneyIsKept()};
}
