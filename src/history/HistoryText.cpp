/*
 * Turns game records into the wording shown in the list, the detail and the copied text. Small
 * helpers give phrases without a closing full stop. GameLine joins them into sentences, GameDetail
 * into separate lines and GameCells into table cells, so a change to a shared helper shows in more
 * than one place. Nothing is kept between calls. Symbols and line pays are worked out afresh from
 * the stops by the reel and pay-line code, while the win, credit and coins are quoted from the
 * record.
 */
#include "history/HistoryText.h"

#include <cstdio>
#include <vector>

#include "common/NumText.h"
#include "double/Cards.h"
#include "machine/Arith.h"
#include "machine/PayLines.h"
#include "machine/Reels.h"

namespace {
const char* const LineEnd = "\r\n";

// "1 line", "3 lines".
std::string Counted(int32_t count, const std::string& thing) {
    // Only a count of exactly 1 drops the "s", so 0 gives "0 lines". The last word of `thing` must
    // be one that takes a plain "s".
    return BareNumText(count) + " " + thing + (count == 1 ? "" : "s");
}

// Row 1..3 of the window, left to right: "BAR blank BAR".
std::string RowText(const TGameRecord& game, int row) {
    std::string text;
    for (int reel = 1; reel <= 3; ++reel) {
        if (reel > 1) text += " ";
        // Row 2 is the stop itself, and rows 1 and 3 are its neighbours: at stop 1 the top row
        // asks for position 0, which reads 38. The stop is widened before the sum so that a
        // damaged one cannot overflow.
        text += SymbolInWords(StopText(ReelStrip(reel), int64_t{game.Stops[reel]} + row - 2));
    }
    return text;
}

// "BAR 3BAR 3BAR, 2BAR JP 2BAR, BAR blank BAR".
std::string ReelsText(const TGameRecord& game) {
    if (!game.ReelsKnown()) return "not known";
    return RowText(game, 1) + ", " + RowText(game, 2) + ", " + RowText(game, 3);
}

// "8 lines x 3 = 24".
std::string BetText(const TGameRecord& game) {
    return Counted(game.Line, "line") + " x " + BareNumText(game.Mul) + " = " +
           BareNumText(game.Bet());
}

// One paying line, with its pay kept unmultiplied so that the texts can show the working, as in
// "100 x 3".
struct TLinePay {
    int Line;
    int32_t Pay; // before the multiplier
};

// The played lines that pay at the game's stops, as the spin paid them.
std::vector<TLinePay> PayingLines(const TGameRecord& game) {
    std::vector<TLinePay> lines;
    // Without known stops there is nothing to evaluate; the empty list makes callers tell the win
    // without naming lines.
    if (!game.ReelsKnown()) return lines;
    for (int k = 1; k <= PayLineCount; ++k)
        if (LinePlayed(k, game.Line))
            if (const int32_t pay = LineWin(game.Stops, k); pay > 0) lines.push_back({k, pay});
    return lines;
}

// "Win 630 on line 1 (100 x 3) and line 4 (50 x 3)", or "No win".
std::string WinText(const TGameRecord& game) {
    // A zero win means a losing spin only if the stops are known; otherwise the win itself is
    // reported as not known.
    if (game.Win <= 0) return game.ReelsKnown() ? "No win" : "Win not known";
    std::string text = "Win " + BareNumText(game.Win);
    // The amount above comes from the record, not from adding up these lines. With no lines listed
    // the text simply ends after the amount.
    const std::vector<TLinePay> lines = PayingLines(game);
    for (size_t i = 0; i < lines.size(); ++i) {
        text += i == 0 ? " on " : i + 1 == lines.size() ? " and " : ", ";
        text += "line " + std::to_string(lines[i].Line) + " (" + BareNumText(lines[i].Pay) + " x " +
                BareNumText(game.Mul) + ")";
    }
    return text;
}

// A value outside the listed ones passes through the switch and reads the same as Unknown.
std::string ResultText(TPickResult result) {
    switch (result) {
    case TPickResult::Pending:
        return "awaiting the pick";
    case TPickResult::Won:
        return "won";
    case TPickResult::Tie:
        return "tie";
    case TPickResult::Lost:
        return "lost";
    case TPickResult::Unknown:
        return "result not recorded";
    }
    return "result not recorded";
}

// "Deal 6: dealer's card queen of spades, picked eight of clubs, won, stake 1260".
std::string DealText(const THistoryDeal& deal, int32_t number) {
    std::string text =
        "Deal " + BareNumText(number) + ": dealer's card " + CardInWords(deal.Dealer);
    // While the pick is pending there is no picked card to speak of, so the part is left out.
    // After that, a zero card means that it was not recorded.
    if (deal.Result != TPickResult::Pending)
        text += deal.Picked ? ", picked " + CardInWords(deal.Picked) : ", picked card not recorded";
    return text + ", " + ResultText(deal.Result) + ", stake " + BareNumText(deal.StakeAfter);
}

// Each kept deal with its number. The count may stand anywhere up to the limit: the numbers
// are formed wide.
std::vector<std::string> DealTexts(const TGameRecord& game) {
    std::vector<std::string> deals;
    const int64_t first = game.FirstKeptDeal();
    // Kept deals stand oldest first, so the index is added to the first one's number: with 5 as
    // the first, three deals are numbered 5, 6 and 7. Near the 32-bit limit the number stays at
    // the limit.
    for (size_t i = 0; i < game.Deals.size(); ++i)
        deals.push_back(DealText(game.Deals[i], Saturated(first + static_cast<int64_t>(i))));
    return deals;
}

// Deals are numbered from 1, so a first kept deal of 5 means "4 earlier deals not kept". The
// result is empty when none is lacking, and callers test for that before adding a separator.
std::string NotKeptText(const TGameRecord& game) {
    const int32_t earlier = game.FirstKeptDeal() - 1;
    return earlier > 0 ? Counted(earlier, "earlier deal") + " not kept" : "";
}

// How the game ended; empty when the spin won nothing, which the win already says.
std::string EndText(const TGameRecord& game) {
    switch (game.End) {
    case TGameEnd::NoWin:
        return "";
    case TGameEnd::Offered:
        return "Still offered";
    case TGameEnd::Taken:
        return "Taken " + BareNumText(game.Taken);
    case TGameEnd::Lost:
        return "Lost in the double game";
    case TGameEnd::Unseen:
        return "End not recorded, taken or lost";
    }
    return "";
}

// An offered game is not over: its credit is the credit now.
const char* AfterWord(const TGameRecord& game) {
    return game.End == TGameEnd::Offered ? "now" : "after";
}

// "coins in 500, paid out 100".
std::string MoneyText(int32_t coinsIn, int32_t paidOut) {
    return "coins in " + BareNumText(coinsIn) + ", paid out " + BareNumText(paidOut);
}

// How the game ended, in a few words: the double game by its count of deals, which the
// detail below tells one by one.
std::string EndCell(const TGameRecord& game) {
    const std::string deals = Counted(game.DealCount, "deal");
    switch (game.End) {
    case TGameEnd::NoWin:
        return "No win";
    case TGameEnd::Offered:
        // Before the first deal there is no stake to show. Afterwards the newest deal is at the
        // back and holds the current one.
        return game.Deals.empty()
                   ? "Still offered"
                   : "Still offered, stake " + BareNumText(game.Deals.back().StakeAfter);
    case TGameEnd::Taken:
        return "Taken " + BareNumText(game.Taken) + (game.DealCount > 0 ? " after " + deals : "");
    case TGameEnd::Lost:
        // A lost deal ends the double game, so the count of deals is also the number of the losing
        // one.
        return game.DealCount > 0 ? "Lost at deal " + BareNumText(game.DealCount)
                                  : "Lost in the double game";
    case TGameEnd::Unseen:
        return "Not recorded, taken or lost";
    }
    return "";
}

// Remarks on what was unusual about a game, in a fixed order; an ordinary game has none. A single
// resumption is told without a count, and from 2 on the count is given.
std::vector<std::string> Notes(const TGameRecord& game) {
    std::vector<std::string> notes;
    if (game.Resumed == 1) notes.push_back("Resumed after an interruption");
    if (game.Resumed > 1)
        notes.push_back("Resumed after an interruption " + BareNumText(game.Resumed) + " times");
    if (game.ReadAtRestart) notes.push_back("Read at a restart");
    if (game.Missed > 0) notes.push_back(Counted(game.Missed, "earlier game") + " not recorded");
    return notes;
}
} // namespace

std::string TimeText(const TLocalTime& time) {
    if (!time.Known()) return "time not known";
    // Six ints of at most 11 characters, five separators and the terminator need 72 bytes, so even
    // absurd field values fit.
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(time.Year),
                  static_cast<int>(time.Month), static_cast<int>(time.Day),
                  static_cast<int>(time.Hour), static_cast<int>(time.Minute),
                  static_cast<int>(time.Second));
    return text;
}

// Sentences, so that a screen reader pauses between the parts.
std::string GameLine(const TGameRecord& game) {
    std::string text = BareNumText(game.Number) + ". " + TimeText(game.Time) + ". Bet " +
                       BetText(game) + ". Reels " + ReelsText(game) + ". " + WinText(game) + ".";
    // The count decides, not the list of kept deals, so a double game is mentioned even if none of
    // its deals was kept.
    if (game.DealCount > 0) {
        const std::string notKept = NotKeptText(game);
        text += " Double game" + (notKept.empty() ? "" : ", " + notKept) + ".";
        for (const std::string& deal : DealTexts(game)) text += " " + deal + ".";
    }
    // EndText is empty for a spin that won nothing; adding it unchecked would leave a lone full
    // stop.
    if (const std::string end = EndText(game); !end.empty()) text += " " + end + ".";
    text += " Credit " + BareNumText(game.CreditBefore) + " before, " +
            BareNumText(game.CreditAfter) + " " + AfterWord(game) + ". Coins in " +
            BareNumText(game.CoinsIn) + ", paid out " + BareNumText(game.PaidOut) +
            " since the game before.";
    for (const std::string& note : Notes(game)) text += " " + note + ".";
    return text;
}

std::string HistoryText(const THistory& history) {
    // The std::string is needed because two character pointers cannot be added. The note ends with
    // a line break just as a game's line does.
    if (history.Games.empty())
        return std::string("No game has been played since the history began.") + LineEnd;
    std::string text;
    for (const TGameRecord& game : history.Games) text += GameLine(game) + LineEnd;
    return text;
}

// Lines are collected first and joined at the end, so that optional parts can be left out without
// leaving blank lines.
std::string GameDetail(const TGameRecord& game) {
    std::vector<std::string> lines;
    lines.push_back("Game " + BareNumText(game.Number) + ", " + TimeText(game.Time));
    lines.push_back("Bet: " + BetText(game));
    if (game.ReelsKnown()) {
        lines.push_back("Top row: " + RowText(game, 1));
        lines.push_back("Middle row: " + RowText(game, 2));
        lines.push_back("Bottom row: " + RowText(game, 3));
    } else {
        lines.push_back("Reels: not known");
    }
    for (const TLinePay& line : PayingLines(game))
        lines.push_back("Line " + std::to_string(line.Line) + " pays " + BareNumText(line.Pay) +
                        " x " + BareNumText(game.Mul) + " = " +
                        BareNumText(Saturated(int64_t{line.Pay} * game.Mul)));
    // The paying lines are already listed above, so a win gives just the amount; WinText is used
    // for its two other wordings.
    lines.push_back(game.Win > 0 ? "Win: " + BareNumText(game.Win) : WinText(game));
    if (game.DealCount > 0) {
        const std::string notKept = NotKeptText(game);
        lines.push_back("Double game" + (notKept.empty() ? "" : ": " + notKept));
        for (const std::string& deal : DealTexts(game)) lines.push_back(deal);
    }
    if (const std::string end = EndText(game); !end.empty()) lines.push_back(end);
    lines.push_back("Credit: " + BareNumText(game.CreditBefore) + " before the spin, " +
                    BareNumText(game.CreditAfter) +
                    (game.End == TGameEnd::Offered ? " now" : " after the game"));
    lines.push_back("Since the game before: " + MoneyText(game.CoinsIn, game.PaidOut));
    for (const std::string& note : Notes(game)) lines.push_back(note);
    std::string text;
    // The break goes between lines only, so the detail does not end with one, unlike HistoryText.
    for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? LineEnd : "") + lines[i];
    return text;
}

// The order must match the cells GameCells returns. Fewer names than HistoryColumnCount would
// still compile and leave null pointers at the end.
const std::array<const char*, HistoryColumnCount> HistoryColumns = {
    "Game", "Time", "Bet", "Win", "How it ended", "Credit after"};

std::array<std::string, HistoryColumnCount> GameCells(const TGameRecord& game) {
    // "0" is shown for a known losing spin; with the stops unknown, a zero could mislead.
    const std::string win = game.Win > 0        ? BareNumText(game.Win)
                            : game.ReelsKnown() ? "0"
                                                : "not known";
    return {BareNumText(game.Number),
            game.Time.Known() ? TimeText(game.Time) : "not known",
            BetText(game),
            win,
            EndCell(game),
            BareNumText(game.CreditAfter) + (game.End == TGameEnd::Offered ? " now" : "")};
}

std::string SinceLastGame(const THistory& history) {
    // Games are held newest first, so the front one is the last played.
    const std::string since = history.Games.empty()
                                  ? "No game yet. Since the history began"
                                  : "Since game " + BareNumText(history.Games.front().Number);
    return since + ": " + MoneyText(history.CoinsInSinceSpin(), history.PaidOutSinceSpin()) +
           ", credit now " + BareNumText(history.Seen.Credit);
}
