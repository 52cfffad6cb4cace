// Stories played through the window's handlers, with kills and restarts between them, each
// summed up by the games the history then holds. The history file is what every restart reads,
// so a story that restarts also proves what was written.
#include <functional>
#include <sstream>

#include "PlayFixture.h"
#include "history/HistoryFormat.h"

namespace {
// A game as one short line: number, bet, win, deals (dealer>picked result stake), end,
// credit before and after, coins in and paid out since the game before, marks.
std::string Summary(const TGameRecord& g) {
    static const char* const Results[] = {"pending", "won", "tie", "lost", "unknown"};
    static const char* const Ends[] = {"no win", "offered", "taken", "lost", "unseen"};
    std::ostringstream out;
    out << "#" << g.Number << " " << g.Line << "x" << g.Mul << " win " << g.Win;
    if (!g.Deals.empty()) {
        out << " [";
        for (size_t i = 0; i < g.Deals.size(); ++i) {
            const THistoryDeal& d = g.Deals[i];
            out << (i ? "; " : "") << CardPicture(d.Dealer) << ">"
                << (d.Picked ? CardPicture(d.Picked) : "?") << " "
                << Results[static_cast<int>(d.Result)] << " " << d.StakeAfter;
        }
        out << "]";
    }
    out << " " << Ends[static_cast<int>(g.End)];
    if (g.End == TGameEnd::Taken) out << " " << g.Taken;
    out << " credit " << g.CreditBefore << "->" << g.CreditAfter << " in " << g.CoinsIn << " out "
        << g.PaidOut;
    if (g.Resumed) out << " resumed " << g.Resumed;
    if (g.ReadAtRestart) out << " read at restart";
    if (g.Missed) out << " missed " << g.Missed;
    return out.str();
}

using TScript = std::function<void(TPlay&)>;

struct HistoryStory {
    const char* Name;
    TScript Script;
    std::vector<std::string> Games; // newest first
    const char* Told = nullptr;     // part of what a start told, or nothing told
};

void PrintTo(const HistoryStory& s, std::ostream* os) {
    *os << s.Name;
}

const HistoryStory Stories[] = {
    {"PlainLoss",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.Lose(); },
     {"#1 8x1 win 0 no win credit 100->92 in 100 out 0"}},
    {"WinTaken",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.Win(), p.Take(); },
     {"#1 8x1 win 315 taken 315 credit 100->407 in 100 out 0"}},
    {"DoubledTwiceThenTaken",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Win();
         p.Double("9P", "AP"), p.Double("9C", "KP"), p.Take();
     },
     {"#1 8x1 win 315 [9P>AP won 630; 9C>KP won 1260] taken 1260 credit 100->1352 in 100 "
      "out 0"}},
    {"TieKeepsTheStake",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.Win(), p.Double("9P", "9C"), p.Take(); },
     {"#1 8x1 win 315 [9P>9C tie 315] taken 315 credit 100->407 in 100 out 0"}},
    {"LostAtTheDouble",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Win(), p.Double("9P", "AP"), p.Double("KB", "3P");
         p.Take(); // the return after the loss
     },
     {"#1 8x1 win 315 [9P>AP won 630; KB>3P lost 0] lost credit 100->92 in 100 out 0"}},
    {"SixWinsReachTheCap",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Win();
         for (const char* ace : {"AP", "AC", "AT", "AB", "AP", "AC"}) p.Double("9P", ace);
         p.Take();
     },
     {"#1 8x1 win 315 [9P>AP won 630; 9P>AC won 1260; 9P>AT won 2520; 9P>AB won 5040; "
      "9P>AP won 10080; 9P>AC won 20160] taken 20160 credit 100->20252 in 100 out 0"}},
    {"CoinsAndPayOutsBetweenGames",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Lose(), p.Coin(50), p.Coin(10), p.Lose(), p.PayOut();
         p.Coin(500), p.Bet(1, 1), p.Lose();
     },
     {"#3 1x1 win 0 no win credit 500->499 in 500 out 144",
      "#2 8x1 win 0 no win credit 152->144 in 60 out 0",
      "#1 8x1 win 0 no win credit 100->92 in 100 out 0"}},
    {"RestartReady",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.Lose(), p.Kill(), p.Lose(); },
     {"#2 8x1 win 0 no win credit 92->84 in 0 out 0",
      "#1 8x1 win 0 no win credit 100->92 in 100 out 0"}},
    {"RestartWithTheWinOffered",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.Win(), p.Kill(), p.End(), p.Take(); },
     {"#1 8x1 win 315 taken 315 credit 100->407 in 100 out 0 resumed 2"}},
    {"RestartAwaitingThePick",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.Win(), p.Deal("9P", "AP"), p.Kill(), p.Pick(); },
     {"#1 8x1 win 315 [9P>AP won 630] offered credit 100->92 in 100 out 0 resumed 1"}},
    {"RestartWithThePickShown",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.Win(), p.Double("9P", "2C"), p.Kill(), p.Take(); },
     {"#1 8x1 win 315 [9P>2C lost 0] lost credit 100->92 in 100 out 0"}},
    {"KilledDuringTheSpin",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.KillDuringWinningSpin(); },
     {"#1 8x1 win 315 offered credit 100->92 in 100 out 0 resumed 1"}},
    // Steps the history file missed, read back from the state at the next start.
    {"SpinUnrecorded",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.KeepHistory(), p.Win(), p.KillWithTheKeptFile(); },
     {"#1 8x1 win 315 offered credit 100->92 in 100 out 0 resumed 1 read at restart"}},
    {"PickUnrecorded",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Win(), p.Deal("9P", "AP"), p.KeepHistory(), p.Pick();
         p.KillWithTheKeptFile();
     },
     {"#1 8x1 win 315 [9P>? won 630] offered credit 100->92 in 100 out 0 resumed 1"}},
    {"DealAndPickUnrecorded",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Win(), p.KeepHistory(), p.Double("9P", "2C");
         p.KillWithTheKeptFile();
     },
     {"#1 8x1 win 315 [9P>? lost 0] lost credit 100->92 in 100 out 0"}},
    {"TakeAndSpinUnrecorded",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Win(), p.KeepHistory(), p.Take(), p.Coin(10), p.Lose();
         p.KillWithTheKeptFile();
     },
     {"#2 8x1 win 0 no win credit 417->409 in 10 out 0 read at restart",
      "#1 8x1 win 315 unseen credit 100->92 in 100 out 0"}},
    {"WinTakenUnrecorded",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.KeepHistory(), p.Win(), p.Take(), p.KillWithTheKeptFile();
     },
     {"#1 8x1 win 315 taken 315 credit 100->407 in 100 out 0 read at restart"}},
    {"TwoSpinsUnrecorded",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.KeepHistory(), p.Lose(), p.Lose(), p.KillWithTheKeptFile();
     },
     {"#2 8x1 win 0 no win credit 92->84 in 100 out 0 read at restart missed 1"}},
    // The history is stored after the state: the spins it saw were stored, and lost since.
    {"TheStateLostItsNewestSpins",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Lose(), p.KeepState(), p.Lose(), p.Lose();
         p.KillWithTheKeptFile();
     },
     {"#3 8x1 win 0 no win credit 84->76 in 0 out 0",
      "#2 8x1 win 0 no win credit 92->84 in 0 out 0",
      "#1 8x1 win 0 no win credit 100->92 in 100 out 0"},
     "goes on from the history's: credit 76"},
};

class HistoryStories : public testing::TestWithParam<HistoryStory> {};

TEST_P(HistoryStories, EndInTheGamesTheyPlayed) {
    const HistoryStory& story = GetParam();
    TMemoryStorage machine;
    TFixedRandom random;
    TPlay play(machine, random);
    story.Script(play);
    std::vector<std::string> games;
    for (const TGameRecord& game : play.Run->Store.History.Games) games.push_back(Summary(game));
    EXPECT_EQ(games, story.Games) << story.Name;
    if (story.Told) {
        EXPECT_NE(play.Told.find(story.Told), std::string::npos) << story.Name << ": " << play.Told;
    } else {
        EXPECT_EQ(play.Told, "") << story.Name;
    }
    // The file holds what the window shows, and the next start reads exactly that back.
    const std::string path = play.Run->Store.HistoryFile.Path();
    std::string fault;
    const auto stored = DecodeHistory(machine.Files.Files[path], fault);
    ASSERT_TRUE(stored) << story.Name << ": " << fault;
    EXPECT_TRUE(*stored == play.Run->Store.History) << story.Name;
    for (const TGameRecord& game : stored->Games)
        EXPECT_EQ(game.Time, game.ReadAtRestart ? TLocalTime{} : machine.System.Now)
            << story.Name << ": game " << game.Number;
}

// Caught under Wine: a start found more spins counted than the history knew, on a machine whose
// stops were never a spin's (0), and wrote a game the next start refused as damaged.
TEST(HistoryAtRestart, ReelsNoSpinLeftAreNotRecordedAsStops) {
    TMachineState state = FreshMachine();
    THistory history = THistory::StartingAt(state);
    state.StartCount = 3;
    state.Credit = 50;
    ASSERT_TRUE(history.Follow(state, 0, {}, true));
    ASSERT_EQ(history.Games.size(), 1u);
    const TGameRecord& game = history.Games.front();
    EXPECT_EQ(Summary(game),
              "#3 1x1 win 0 no win credit 51->50 in 0 out 0 read at restart missed 2");
    EXPECT_EQ(game.Stops, (TArray1<int32_t, 3>{}));
    const auto fault = HistoryFault(history);
    EXPECT_FALSE(fault) << *fault;
}

INSTANTIATE_TEST_SUITE_P(Played, HistoryStories, testing::ValuesIn(Stories),
                         [](const auto& info) { return std::string(info.param.Name); });
} // namespace
