// The history as the player reads it. The text is the feature, so whole lines are compared.
// Stops 17, 13, 10 show BAR 3BAR 3BAR / 2BAR JP 2BAR / BAR blank BAR and pay 200, 5, 100,
// 5 and 5 on lines 1, 2, 4, 6 and 8; stops 5, 5, 5 pay 100 on line 1 alone; 1, 1, 1 pay
// nothing.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "history/HistoryText.h"

namespace {
// Builds game records by hand and compares the text made from them: one full line a game, the
// cells of the list, the detail of one game, the whole history and the money moved since the
// newest game. A table of cases feeds two parameterised tests, one for the line and one for the
// cells, and several later tests take their records from the same table. The remaining tests
// change single fields to reach limits and rarer wordings. No game is played and no file is read,
// so a record's numbers agree only because each case sets them so.
constexpr TLocalTime Evening{2026, 12, 14, 18, 3, 12};

// Sets what the cases have in common and leaves the rest at its defaults, which read as no win, no
// deals, no coins moved and no restart. The stops are indexed from 1, one for each reel, and a
// stop of 0 stands for a reel whose position is not known. Win is not worked out from the stops,
// so a caller with paying stops must set a matching sum itself.
TGameRecord Game(int32_t number, int32_t line, int32_t mul, int32_t s1, int32_t s2, int32_t s3) {
    TGameRecord game;
    game.Number = number;
    game.Time = Evening;
    game.Line = line, game.Mul = mul;
    game.Stops[1] = s1, game.Stops[2] = s2, game.Stops[3] = s3;
    return game;
}

// Cards are numbered from the two to the ace in blocks of thirteen: spades from 1, clubs from 14,
// hearts from 27, diamonds from 40. So 20 is the seventh club, the eight, and 11 is the queen of
// spades. A picked card of 0 means none is recorded, and the result decides how that is worded.
// The stake is the one after the deal.
THistoryDeal Deal(int32_t dealer, int32_t picked, TPickResult result, int32_t stake) {
    return {dealer, picked, result, stake};
}

// One record with both of its expected renderings, so the line and the row of the list are held to
// the same game.
struct LineCase {
    const char* Name;
    // A function and not a stored record: every call builds a fresh game, so a test can change its
    // copy without touching the table.
    std::function<TGameRecord()> Record;
    // The whole expected line without a line ending, since the ending is added where lines are
    // joined into a history.
    const char* Line;
    // Game, time, bet, win, how it ended, credit after.
    std::array<const char*, HistoryColumnCount> Cells;
};

// Found by the test framework through the argument's namespace; without it a failing case would be
// printed as raw bytes instead of by its name.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.Name;
}

// In each case the credit after is the credit before, less the bet, plus what was taken: game 42
// has 99 - 6 + 200 = 293. Coins in and paid out stand outside that sum. The first two cases are
// also used by position in later tests, as games 41 and 42, so new cases must not be put before
// them. The table must stay above the instantiation that reads it, because objects in one source
// file are initialised in order.
const LineCase LineCases[] = {
    {"NoWin",
     [] {
         // Win and End are left at their defaults, which is what makes this a finished game
         // without a win.
         TGameRecord g = Game(41, 1, 1, 1, 1, 1);
         g.CreditBefore = 100, g.CreditAfter = 99, g.CoinsIn = 100;
         return g;
     },
     "41. 2026-12-14 18:03:12. Bet 1 line x 1 = 1. Reels LIT 3BAR blank, BAR blank 3BAR, JP 777 "
     "LIT. No win. Credit 100 before, 99 after. Coins in 100, paid out 0 since the game before.",
     {"41", "2026-12-14 18:03:12", "1 line x 1 = 1", "0", "No win", "99"}},
    {"WinTaken",
     [] {
         TGameRecord g = Game(42, 3, 2, 5, 5, 5);
         g.Win = 200, g.End = TGameEnd::Taken, g.Taken = 200;
         g.CreditBefore = 99, g.CreditAfter = 293;
         return g;
     },
     "42. 2026-12-14 18:03:12. Bet 3 lines x 2 = 6. Reels blank blank 77, BAR BAR JP, blank "
     "blank 2BAR. Win 200 on line 1 (100 x 2). Taken 200. Credit 99 before, 293 after. Coins in "
     "0, paid out 0 since the game before.",
     {"42", "2026-12-14 18:03:12", "3 lines x 2 = 6", "200", "Taken 200", "293"}},
    {"DoubledTwiceThenTaken",
     [] {
         // Five lines pay 200 + 5 + 100 + 5 + 5 = 315, times 2 is 630. Two won deals then double
         // it to 1260 and 2520, and the last stake is the sum taken, giving 293 - 16 + 2520 =
         // 2797.
         TGameRecord g = Game(43, 8, 2, 17, 13, 10);
         g.Win = 630;
         g.Deals = {Deal(20, 11, TPickResult::Won, 1260), Deal(3, 30, TPickResult::Won, 2520)};
         g.DealCount = 2;
         g.End = TGameEnd::Taken, g.Taken = 2520;
         g.CreditBefore = 293, g.CreditAfter = 2797, g.CoinsIn = 500, g.PaidOut = 100;
         return g;
     },
     "43. 2026-12-14 18:03:12. Bet 8 lines x 2 = 16. Reels BAR 3BAR 3BAR, 2BAR JP 2BAR, BAR "
     "blank BAR. Win 630 on line 1 (200 x 2), line 2 (5 x 2), line 4 (100 x 2), line 6 (5 x 2) "
     "and line 8 (5 x 2). Double game. Deal 1: dealer's card eight of clubs, picked queen of "
     "spades, won, stake 1260. Deal 2: dealer's card four of spades, picked five of hearts, won, "
     "stake 2520. Taken 2520. Credit 293 before, 2797 after. Coins in 500, paid out 100 since "
     "the game before.",
     {"43", "2026-12-14 18:03:12", "8 lines x 2 = 16", "630", "Taken 2520 after 2 deals", "2797"}},
    {"LostAtTheDouble",
     [] {
         // The win stays 315 in the record though it was lost: Win tells what the spin paid, End
         // what became of it. The credit therefore falls by the bet alone, 2797 - 8 = 2789.
         TGameRecord g = Game(44, 8, 1, 17, 13, 10);
         g.Win = 315;
         g.Deals = {Deal(12, 40, TPickResult::Lost, 0)};
         g.DealCount = 1;
         g.End = TGameEnd::Lost;
         g.CreditBefore = 2797, g.CreditAfter = 2789;
         return g;
     },
     "44. 2026-12-14 18:03:12. Bet 8 lines x 1 = 8. Reels BAR 3BAR 3BAR, 2BAR JP 2BAR, BAR "
     "blank BAR. Win 315 on line 1 (200 x 1), line 2 (5 x 1), line 4 (100 x 1), line 6 (5 x 1) "
     "and line 8 (5 x 1). Double game. Deal 1: dealer's card king of spades, picked two of "
     "diamonds, lost, stake 0. Lost in the double game. Credit 2797 before, 2789 after. Coins in "
     "0, paid out 0 since the game before.",
     {"44", "2026-12-14 18:03:12", "8 lines x 1 = 8", "315", "Lost at deal 1", "2789"}},
    {"PendingDealOnAnOfferedGameResumedOnce",
     [] {
         // A pending deal leaves the stake at the win, 600, and its missing card reads as awaiting
         // the pick. As the game is not over, the credit is 2789 - 6 = 2783 without the win, and
         // is worded "now" instead of "after".
         TGameRecord g = Game(45, 1, 6, 5, 5, 5);
         g.Win = 600;
         g.Deals = {Deal(26, 0, TPickResult::Pending, 600)};
         g.DealCount = 1;
         g.End = TGameEnd::Offered;
         g.CreditBefore = 2789, g.CreditAfter = 2783, g.Resumed = 1;
         return g;
     },
     "45. 2026-12-14 18:03:12. Bet 1 line x 6 = 6. Reels blank blank 77, BAR BAR JP, blank "
     "blank 2BAR. Win 600 on line 1 (100 x 6). Double game. Deal 1: dealer's card ace of clubs, "
     "awaiting the pick, stake 600. Still offered. Credit 2789 before, 2783 now. Coins in 0, "
     "paid out 0 since the game before. Resumed after an interruption.",
     {"45", "2026-12-14 18:03:12", "1 line x 6 = 6", "600", "Still offered, stake 600",
      "2783 now"}},
    {"UnknownTimeAndPicks",
     [] {
         // The time is set back to empty, which reads as not known. Both deals lack the picked
         // card but differ in result: a known one is still told, an unknown one is said to be
         // unrecorded. The stakes are told in either case.
         TGameRecord g = Game(46, 1, 1, 5, 5, 5);
         g.Time = {};
         g.Win = 100;
         g.Deals = {Deal(9, 0, TPickResult::Won, 200), Deal(14, 0, TPickResult::Unknown, 400)};
         g.DealCount = 2;
         g.End = TGameEnd::Offered;
         g.CreditBefore = 10, g.CreditAfter = 9, g.ReadAtRestart = true;
         return g;
     },
     "46. time not known. Bet 1 line x 1 = 1. Reels blank blank 77, BAR BAR JP, blank blank "
     "2BAR. Win 100 on line 1 (100 x 1). Double game. Deal 1: dealer's card ten of spades, "
     "picked card not recorded, won, stake 200. Deal 2: dealer's card two of clubs, picked card "
     "not recorded, result not recorded, stake 400. Still offered. Credit 10 before, 9 now. "
     "Coins in 0, paid out 0 since the game before. Read at a restart.",
     {"46", "not known", "1 line x 1 = 1", "100", "Still offered, stake 400", "9 now"}},
    {"MissedReadAtRestartResumedTwice",
     [] {
         // The three notes on restarts and gaps come together here, which fixes their order in the
         // line and the plural wording for two resumptions and three missed games.
         TGameRecord g = Game(50, 2, 1, 1, 1, 1);
         g.CreditBefore = 9, g.CreditAfter = 7, g.CoinsIn = 10, g.PaidOut = 12;
         g.ReadAtRestart = true, g.Missed = 3, g.Resumed = 2;
         return g;
     },
     "50. 2026-12-14 18:03:12. Bet 2 lines x 1 = 2. Reels LIT 3BAR blank, BAR blank 3BAR, JP 777 "
     "LIT. No win. Credit 9 before, 7 after. Coins in 10, paid out 12 since the game before. "
     "Resumed after an interruption 2 times. Read at a restart. 3 earlier games not recorded.",
     {"50", "2026-12-14 18:03:12", "2 lines x 1 = 2", "0", "No win", "7"}},
    {"OneGameMissed",
     [] {
         // A single missed game takes the singular, and the note appears without any word of a
         // restart, since the two fields are told apart.
         TGameRecord g = Game(52, 1, 1, 1, 1, 1);
         g.CreditBefore = 7, g.CreditAfter = 6, g.Missed = 1;
         return g;
     },
     "52. 2026-12-14 18:03:12. Bet 1 line x 1 = 1. Reels LIT 3BAR blank, BAR blank 3BAR, JP 777 "
     "LIT. No win. Credit 7 before, 6 after. Coins in 0, paid out 0 since the game before. 1 "
     "earlier game not recorded.",
     {"52", "2026-12-14 18:03:12", "1 line x 1 = 1", "0", "No win", "6"}},
    // A spin came after steps that went unrecorded: the game before ended among them.
    {"EndNotRecorded",
     [] {
         // The credit is 4 - 1 = 3, without the win, because nothing shows whether it was taken.
         // The unseen end gets wording of its own and is not counted as a loss.
         TGameRecord g = Game(54, 1, 1, 5, 5, 5);
         g.Win = 100;
         g.Deals = {Deal(9, 0, TPickResult::Unknown, 100)};
         g.DealCount = 1;
         g.End = TGameEnd::Unseen;
         g.CreditBefore = 4, g.CreditAfter = 3;
         return g;
     },
     "54. 2026-12-14 18:03:12. Bet 1 line x 1 = 1. Reels blank blank 77, BAR BAR JP, blank "
     "blank 2BAR. Win 100 on line 1 (100 x 1). Double game. Deal 1: dealer's card ten of "
     "spades, picked card not recorded, result not recorded, stake 100. End not recorded, taken "
     "or lost. Credit 4 before, 3 after. Coins in 0, paid out 0 since the game before.",
     {"54", "2026-12-14 18:03:12", "1 line x 1 = 1", "100", "Not recorded, taken or lost", "3"}},
    // A restart that could not tell where the reels stopped records no stops and no win.
    {"ReelsNotKnown",
     [] {
         // With stops of 0 a win of 0 proves nothing, so the line and the win cell say not known.
         // The column for the end still reads "No win", because End keeps its default.
         TGameRecord g = Game(56, 2, 3, 0, 0, 0);
         g.Time = {};
         g.CreditBefore = 20, g.CreditAfter = 14, g.ReadAtRestart = true;
         return g;
     },
     "56. time not known. Bet 2 lines x 3 = 6. Reels not known. Win not known. Credit 20 before, "
     "14 after. Coins in 0, paid out 0 since the game before. Read at a restart.",
     {"56", "not known", "2 lines x 3 = 6", "not known", "No win", "14"}},
    // Ties may go on without end: the deals kept are numbered from the count of all of them.
    {"MoreDealsThanKept",
     [] {
         // Nine deals were made and two kept, so 9 - 2 = 7 are told as not kept and the first one
         // kept is deal 8. The cell says deal 9, the full count and not the number kept. The tie's
         // stake of 400 is already twice the win of 200, from a deal no longer held.
         TGameRecord g = Game(53, 1, 2, 5, 5, 5);
         g.Win = 200;
         g.Deals = {Deal(33, 7, TPickResult::Tie, 400), Deal(50, 45, TPickResult::Lost, 0)};
         g.DealCount = 9;
         g.End = TGameEnd::Lost;
         g.CreditBefore = 6, g.CreditAfter = 4;
         return g;
     },
     "53. 2026-12-14 18:03:12. Bet 1 line x 2 = 2. Reels blank blank 77, BAR BAR JP, blank "
     "blank 2BAR. Win 200 on line 1 (100 x 2). Double game, 7 earlier deals not kept. Deal 8: "
     "dealer's card eight of hearts, picked eight of spades, tie, stake 400. Deal 9: dealer's "
     "card queen of diamonds, picked seven of diamonds, lost, stake 0. Lost in the double game. "
     "Credit 6 before, 4 after. Coins in 0, paid out 0 since the game before.",
     {"53", "2026-12-14 18:03:12", "1 line x 2 = 2", "200", "Lost at deal 9", "4"}},
};

class HistoryLine : public testing::TestWithParam<LineCase> {};

// The full string is compared, so a change to a single space or full stop in the wording fails
// here and the table must change with it.
TEST_P(HistoryLine, TellsTheWholeGame) {
    EXPECT_EQ(GameLine(GetParam().Record()), GetParam().Line);
}

// The row a player reads at a glance: the same game as the line, cut into its columns.
TEST_P(HistoryLine, FillsTheListsColumns) {
    // The record is built anew here, so this test and the one for the line do not depend on which
    // runs first.
    const std::array<std::string, HistoryColumnCount> cells = GameCells(GetParam().Record());
    for (int column = 0; column < HistoryColumnCount; ++column)
        EXPECT_EQ(cells[column], GetParam().Cells[column]) << HistoryColumns[column];
}

// Both parameterised tests run once for each case. The case's name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Games, HistoryLine, testing::ValuesIn(LineCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A line goes to the clipboard and to a screen reader as it is: printable ASCII only.
// The short fuzz run found the number after the last deal formed in 32 bits at the limit.
TEST(HistoryLines, DealsCountedToTheLimitAreNumberedWithoutOverflow) {
    TGameRecord g = Game(55, 1, 1, 5, 5, 5);
    g.Win = 100;
    g.Deals = {Deal(33, 7, TPickResult::Tie, 100)};
    // One deal is kept, so 2147483647 - 1 = 2147483646 are not, and the kept one is number
    // 2147483647. That number still fits in 32 bits but the next one does not, so numbering must
    // not step past the last deal in that width.
    g.DealCount = INT32_MAX;
    g.End = TGameEnd::Offered;
    const std::string deal = "Double game, 2147483646 earlier deals not kept. Deal 2147483647: "
                             "dealer's card eight of hearts, picked eight of spades, tie, stake "
                             "100.";
    EXPECT_NE(GameLine(g).find(deal), std::string::npos) << GameLine(g);
    // The detail numbers its deals too, so the same limit is checked there. The leading line break
    // proves the deal starts a line of its own.
    EXPECT_NE(GameDetail(g).find("\r\nDeal 2147483647: dealer's card eight of hearts"),
              std::string::npos)
        << GameDetail(g);
}

TEST(HistoryLines, ArePlainAscii) {
    for (const LineCase& c : LineCases) {
        // The line and all the cells are gathered into one string, so one pass over the characters
        // covers both renderings of the case.
        std::string text = GameLine(c.Record());
        for (const std::string& cell : GameCells(c.Record())) text += cell;
        // A line break or a tab fails as well as a letter beyond ASCII, so a game's line can never
        // break in two. Bytes above 127 fail whether char is signed or not: they are either below
        // the space or above the tilde.
        for (char ch : text)
            EXPECT_TRUE(ch >= ' ' && ch <= '~') << c.Name << ": " << static_cast<int>(ch);
    }
}

TEST(HistoryTime, IsPaddedAndSaysWhenUnknown) {
    // Single digits in every field but the year show that each is padded to two places.
    EXPECT_EQ(TimeText({2027, 1, 2, 3, 4, 5}), "2027-01-02 03:04:05");
    EXPECT_EQ(TimeText({2026, 12, 31, 23, 59, 59}), "2026-12-31 23:59:59");
    // An empty time must not come out as a date made of zeros.
    EXPECT_EQ(TimeText({}), "time not known");
}

TEST(HistoryWhole, IsOneLineAGameNewestFirstEachEndedByCrLf) {
    THistory history;
    // The caller supplies the order, game 42 before game 41; the text follows the list and does
    // not sort by number.
    history.Games = {LineCases[1].Record(), LineCases[0].Record()}; // newest first
    // The expected text is built with GameLine, so only the order and the line endings are tested
    // here. The wording is held by the table's cases. The last line is ended too.
    EXPECT_EQ(HistoryText(history),
              GameLine(history.Games[0]) + "\r\n" + GameLine(history.Games[1]) + "\r\n");
}

TEST(HistoryWhole, SaysSoWhenNoGameWasPlayed) {
    // An empty history gives a sentence, not empty text, and it is ended like any game's line.
    EXPECT_EQ(HistoryText(THistory{}), "No game has been played since the history began.\r\n");
}

TEST(HistoryDetail, TellsARichGameLineByLine) {
    // Game 43 again, with a tie put before its two won deals: the stake stays 630, then becomes
    // 1260 and 2520.
    TGameRecord g = Game(43, 8, 2, 17, 13, 10);
    g.Win = 630;
    g.Deals = {Deal(33, 7, TPickResult::Tie, 630), Deal(20, 11, TPickResult::Won, 1260),
               Deal(3, 30, TPickResult::Won, 2520)};
    // Four deals made and three kept leave one out, so the kept ones are numbered 2, 3 and 4 and
    // the note takes the singular.
    g.DealCount = 4;
    g.End = TGameEnd::Taken, g.Taken = 2520;
    g.CreditBefore = 293, g.CreditAfter = 2797, g.CoinsIn = 500, g.PaidOut = 100;
    g.Resumed = 1, g.ReadAtRestart = true;
    // Unlike the line, the detail multiplies each paying line out, 400 + 10 + 200 + 10 + 10 = 630,
    // and separates its lines without ending the last one.
    EXPECT_EQ(GameDetail(g), "Game 43, 2026-12-14 18:03:12\r\n"
                             "Bet: 8 lines x 2 = 16\r\n"
                             "Top row: BAR 3BAR 3BAR\r\n"
                             "Middle row: 2BAR JP 2BAR\r\n"
                             "Bottom row: BAR blank BAR\r\n"
                             "Line 1 pays 200 x 2 = 400\r\n"
                             "Line 2 pays 5 x 2 = 10\r\n"
                             "Line 4 pays 100 x 2 = 200\r\n"
                             "Line 6 pays 5 x 2 = 10\r\n"
                             "Line 8 pays 5 x 2 = 10\r\n"
                             "Win: 630\r\n"
                             "Double game: 1 earlier deal not kept\r\n"
                             "Deal 2: dealer's card eight of hearts, picked eight of spades, tie, "
                             "stake 630\r\n"
                             "Deal 3: dealer's card eight of clubs, picked queen of spades, won, "
                             "stake 1260\r\n"
                             "Deal 4: dealer's card four of spades, picked five of hearts, won, "
                             "stake 2520\r\n"
                             "Taken 2520\r\n"
                             "Credit: 293 before the spin, 2797 after the game\r\n"
                             "Since the game before: coins in 500, paid out 100\r\n"
                             "Resumed after an interruption\r\n"
                             "Read at a restart");
}

TEST(HistoryDetail, OfAGameWhoseReelsAreNotKnown) {
    // Without stops there are no rows to draw, so one line about the reels replaces the three and
    // no paying line is listed.
    TGameRecord g = Game(56, 2, 3, 0, 0, 0);
    g.CreditBefore = 20, g.CreditAfter = 14, g.ReadAtRestart = true;
    EXPECT_EQ(GameDetail(g), "Game 56, 2026-12-14 18:03:12\r\n"
                             "Bet: 2 lines x 3 = 6\r\n"
                             "Reels: not known\r\n"
                             "Win not known\r\n"
                             "Credit: 20 before the spin, 14 after the game\r\n"
                             "Since the game before: coins in 0, paid out 0\r\n"
                             "Read at a restart");
}

TEST(HistoryDetail, OfALossAndOfAWinStillOffered) {
    TGameRecord g = Game(7, 1, 1, 1, 1, 1);
    g.CreditBefore = 5, g.CreditAfter = 4;
    EXPECT_EQ(GameDetail(g), "Game 7, 2026-12-14 18:03:12\r\n"
                             "Bet: 1 line x 1 = 1\r\n"
                             "Top row: LIT 3BAR blank\r\n"
                             "Middle row: BAR blank 3BAR\r\n"
                             "Bottom row: JP 777 LIT\r\n"
                             "No win\r\n"
                             "Credit: 5 before the spin, 4 after the game\r\n"
                             "Since the game before: coins in 0, paid out 0");
    g.Stops[1] = g.Stops[2] = g.Stops[3] = 5;
    g.Win = 100, g.End = TGameEnd::Offered, g.CreditAfter = 4;
    const std::string detail = GameDetail(g);
    // Only the part from the paying line to the credit is compared, as the offer changes just
    // that: it says the win is still offered and words the credit as it is now.
    EXPECT_NE(detail.find("\r\nLine 1 pays 100 x 1 = 100\r\nWin: 100\r\nStill offered\r\n"
                          "Credit: 5 before the spin, 4 now\r\n"),
              std::string::npos)
        << detail;
}
// Money that moved after the newest game belongs to no row: the line above the list tells it,
// counted from the totals the newest spin saw, with the credit as it stands.
TEST(HistorySince, TellsTheMoneySinceTheNewestGame) {
    THistory history;
    history.Games = {LineCases[1].Record()}; // game 42
    // The totals at the newest spin are the base that is subtracted: coins in 100 - 100 = 0, paid
    // out 143 - 0 = 143. The credit is not a difference but told as it stands.
    history.PayInAtSpin = 100, history.PayOutAtSpin = 0;
    history.Seen.PayIn = 100, history.Seen.PayOut = 143, history.Seen.Credit = 0;
    EXPECT_EQ(SinceLastGame(history), "Since game 42: coins in 0, paid out 143, credit now 0");
    // The base stays put while more coins go in, so 600 - 100 = 500 are counted and the 143 paid
    // out are still told.
    history.Seen.PayIn = 600, history.Seen.Credit = 500;
    EXPECT_EQ(SinceLastGame(history), "Since game 42: coins in 500, paid out 143, credit now 500");
    // An older game goes to the back of the list. The text must not change, which shows the number
    // is taken from the front.
    history.Games.push_back(LineCases[0].Record()); // game 41, older
    EXPECT_EQ(SinceLastGame(history), "Since game 42: coins in 500, paid out 143, credit now 500")
        << "named after the newest game, which leads the list";
}

TEST(HistorySince, BeforeAnyGameCountsFromTheHistorysStart) {
    TMachineState state = FreshMachine();
    state.PayIn = 1000, state.PayOut = 200, state.Credit = 50;
    // A history started on a machine in use takes that machine's totals as its base, so the 1000
    // and 200 from before count as 0 and only the credit of 50 shows.
    THistory history = THistory::StartingAt(state);
    EXPECT_EQ(SinceLastGame(history),
              "No game yet. Since the history began: coins in 0, paid out 0, credit now 50");
    // 1100 - 1000 = 100 coins in since the start; the total paid out has not moved, so it stays at
    // 0.
    history.Seen.PayIn = 1100, history.Seen.Credit = 150;
    EXPECT_EQ(SinceLastGame(history),
              "No game yet. Since the history began: coins in 100, paid out 0, credit now 150");
}

// Lifetime totals stop at the limit and a store may hold totals older than the history's:
// the money since is never negative and never wraps.
TEST(HistorySince, TotalsAtTheLimitOrBehindTheSpinCountNothingNegative) {
    THistory history;
    history.Games = {LineCases[0].Record()}; // game 41
    // The two differences reach past both ends. INT32_MAX less INT32_MIN is 4294967295, too large
    // for 32 bits, and is told as 2147483647. The total paid out, 5, is behind the 10 at the spin,
    // and is told as 0 instead of -5.
    history.PayInAtSpin = INT32_MIN, history.PayOutAtSpin = 10;
    history.Seen.PayIn = INT32_MAX, history.Seen.PayOut = 5, history.Seen.Credit = INT32_MAX;
    EXPECT_EQ(SinceLastGame(history),
              "Since game 41: coins in 2147483647, paid out 0, credit now 2147483647");
}
} // namespace
