// Stories played through the window's handlers, with kills and restarts between them, each
// summed up by the statistics the store then counted, in both columns. The statistics follow
// the store's history after every move and are written, as a file, after the history's; a start
// reads the file back and follows what the history read of the stored state. So a kill loses
// what a kill of the game would, and every spin must still be counted once.
#include <sstream>

#include "PlayFixture.h"
#include "stats/StatsFormat.h"
#include "stats/StatsPictures.h"

namespace {
const std::string StatsPath = "C:\\Users\\Player\\AppData\\Local\\Tarvel\\Statistics.dat";

// A column as one short line.
std::string ColumnLine(const TStatsColumn& c) {
    std::ostringstream out;
    out << "spins " << c.Spins;
    if (c.Unseen) out << " (unseen " << c.Unseen << ")";
    out << " bet " << c.Bet << " won " << c.Won << " hits " << c.Hits << " biggest " << c.BiggestWin
        << " dry " << c.LongestDry << "/" << c.Dry;
    if (c.DoubleGames || c.KnownPicks().All() || c.UnknownPicks) {
        out << " double " << c.DoubleGames << " gain " << c.DoubleGain << " picks";
        for (const char* kind : {"any", "high"}) {
            const TPickCounts& p = c.Picks[kind[0] == 'a' ? AnyDealer : HighDealer];
            if (p.All()) out << " " << kind << " " << p.Won << "/" << p.Tie << "/" << p.Lost;
        }
        if (c.UnknownPicks) out << " unknown " << c.UnknownPicks;
    }
    out << " in " << c.CoinsIn << " out " << c.PaidOut << " lines";
    for (int lines = 1; lines <= PayLineCount; ++lines) {
        const TLineCounts& l = c.Lines[static_cast<size_t>(lines - 1)];
        if (l.Spins) out << " " << lines << ":" << l.Spins << "/" << l.Bet;
    }
    return out.str();
}

struct StatsStory {
    const char* Name;
    std::function<void(TPlay&)> Script;
    const char* AllTime;
    const char* ThisRun;
    const char* Credit; // the credit picture's sentence
};

void PrintTo(const StatsStory& s, std::ostream* os) {
    *os << s.Name;
}

void PlayMoves(TPlay& p, std::initializer_list<std::function<void(TPlay&)>> moves) {
    for (const auto& move : moves) move(p);
}

// A win of 2 on eight lines at x1, a quarter of the bet: the dealer's card is any card.
void SmallWin(TPlay& p) {
    p.Spin(1, 5, 18);
}

const StatsStory StatsStoryTable[] = {
    {"PlainLoss", [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.Lose(); },
     "spins 1 bet 8 won 0 hits 0 biggest 0 dry 1/1 in 100 out 0 lines 8:1/8",
     "spins 1 bet 8 won 0 hits 0 biggest 0 dry 1/1 in 100 out 0 lines 8:1/8",
     "credit 92 now, lowest 92 and highest 100 over the last spin"},
    {"WinTaken", [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.Win(), p.Take(); },
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 in 100 out 0 lines 8:1/8",
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 in 100 out 0 lines 8:1/8",
     "credit 407 now, lowest 100 and highest 407 over the last spin"},
    // 315 is ten bets and more: the dealer's card is held high.
    {"DoubledTwiceThenTaken",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Win(), p.Double("9P", "AP"), p.Double("9C", "KP"), p.Take();
     },
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 double 1 gain 945 picks high 2/0/0 in "
     "100 out 0 lines 8:1/8",
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 double 1 gain 945 picks high 2/0/0 in "
     "100 out 0 lines 8:1/8",
     "credit 1,352 now, lowest 100 and highest 1,352 over the last spin"},
    {"LostAfterATie",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Win(), p.Double("9P", "9C"), p.Double("KB", "3P"), p.Take();
     },
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 double 1 gain -315 picks high 0/1/1 in "
     "100 out 0 lines 8:1/8",
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 double 1 gain -315 picks high 0/1/1 in "
     "100 out 0 lines 8:1/8",
     "credit 92 now, lowest 92 and highest 100 over the last spin"},
    // The bet of the moment decides the dealer's rule: 315 against 48 after the spin.
    {"TheLinesChangedBeforeDouble",
     [](TPlay& p) {
         PlayMoves(p, {[](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.Win(), p.Bet(8, 6); },
                       [](TPlay& p) { p.Double("9P", "AP"), p.Take(); }});
     },
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 double 1 gain 315 picks any 1/0/0 in "
     "100 out 0 lines 8:1/8",
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 double 1 gain 315 picks any 1/0/0 in "
     "100 out 0 lines 8:1/8",
     "credit 722 now, lowest 100 and highest 722 over the last spin"},
    {"RunsWithoutAWin",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Lose(), p.Lose(), p.Lose(), SmallWin(p), p.Take();
         p.Lose();
     },
     "spins 5 bet 40 won 2 hits 1 biggest 2 dry 3/1 in 100 out 0 lines 8:5/40",
     "spins 5 bet 40 won 2 hits 1 biggest 2 dry 3/1 in 100 out 0 lines 8:5/40",
     "credit 62 now, lowest 62 and highest 100 over the last 5 spins"},
    {"ASmallWinDoubledAtAnyCard",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), SmallWin(p), p.Double("QP", "KP"), p.Double("5P", "5C");
         p.Double("8P", "AP"), p.Take();
     },
     "spins 1 bet 8 won 2 hits 1 biggest 2 dry 0/0 double 1 gain 6 picks any 2/1/0 in 100 out 0 "
     "lines 8:1/8",
     "spins 1 bet 8 won 2 hits 1 biggest 2 dry 0/0 double 1 gain 6 picks any 2/1/0 in 100 out 0 "
     "lines 8:1/8",
     "credit 100 now, lowest 100 and highest 100 over the last spin"},
    {"CoinsPayOutsAndTwoSettings",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Lose(), p.Coin(50), p.Coin(10), p.Lose(), p.PayOut();
         p.Coin(500), p.Bet(1, 3), p.Lose(), p.PayOut();
     },
     "spins 3 bet 19 won 0 hits 0 biggest 0 dry 3/3 in 660 out 641 lines 1:1/3 8:2/16",
     "spins 3 bet 19 won 0 hits 0 biggest 0 dry 3/3 in 660 out 641 lines 1:1/3 8:2/16",
     "credit 0 now, lowest 0 and highest 500 over the last 3 spins"},
    // A start begins a run; all time goes on.
    {"RestartReady",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.Win(), p.Take(), p.Kill(), p.Lose(); },
     "spins 2 bet 16 won 315 hits 1 biggest 315 dry 1/1 in 100 out 0 lines 8:2/16",
     "spins 1 bet 8 won 0 hits 0 biggest 0 dry 1/1 in 0 out 0 lines 8:1/8",
     "credit 399 now, lowest 100 and highest 407 over the last 2 spins"},
    {"RestartAwaitingThePick",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Win(), p.Deal("9P", "AP"), p.Kill(), p.Pick(), p.Take();
     },
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 double 1 gain 315 picks high 1/0/0 in "
     "100 out 0 lines 8:1/8",
     "spins 0 bet 0 won 0 hits 0 biggest 0 dry 0/0 double 1 gain 315 picks high 1/0/0 in 0 out "
     "0 lines",
     "credit 722 now, lowest 100 and highest 722 over the last spin"},
    // The history's file takes the spin at its first frame; the statistics' file came after it.
    {"KilledDuringTheSpin",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.KillDuringWinningSpin(), p.Take(); },
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 in 100 out 0 lines 8:1/8",
     "spins 0 bet 0 won 0 hits 0 biggest 0 dry 0/0 in 0 out 0 lines",
     "credit 407 now, lowest 100 and highest 407 over the last spin"},
    // Steps both files missed, read back from the state at the next start.
    {"SpinUnrecorded",
     [](TPlay& p) { p.Coin(100), p.Bet(8, 1), p.KeepHistory(), p.Win(), p.KillWithTheKeptFile(); },
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 in 100 out 0 lines 8:1/8",
     "spins 0 bet 0 won 0 hits 0 biggest 0 dry 0/0 in 0 out 0 lines",
     "credit 92 now, lowest 92 and highest 100 over the last spin"},
    {"PickUnrecorded",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Win(), p.Deal("9P", "AP"), p.KeepHistory(), p.Pick();
         p.KillWithTheKeptFile();
         p.Take();
     },
     "spins 1 bet 8 won 315 hits 1 biggest 315 dry 0/0 double 1 gain 315 picks high 1/0/0 in "
     "100 out 0 lines 8:1/8",
     "spins 0 bet 0 won 0 hits 0 biggest 0 dry 0/0 double 1 gain 315 picks in 0 out 0 lines",
     "credit 722 now, lowest 100 and highest 722 over the last spin"},
    {"TakeAndSpinUnrecorded",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Win(), p.KeepHistory(), p.Take(), p.Coin(10), p.Lose();
         p.KillWithTheKeptFile();
     },
     "spins 2 bet 16 won 315 hits 1 biggest 315 dry 1/1 in 110 out 0 lines 8:2/16",
     "spins 0 bet 0 won 0 hits 0 biggest 0 dry 0/0 in 0 out 0 lines",
     "credit 409 now, lowest 100 and highest 417 over the last 2 spins"},
    {"TwoSpinsUnrecorded",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.KeepHistory(), p.Lose(), p.Lose(), p.KillWithTheKeptFile();
     },
     "spins 2 (unseen 1) bet 8 won 0 hits 0 biggest 0 dry 1/1 in 100 out 0 lines 8:1/8",
     "spins 0 bet 0 won 0 hits 0 biggest 0 dry 0/0 in 0 out 0 lines",
     "credit 84 now, lowest 84 and highest 92 over the last spin"},
    // The history's file holds a later state than the stores: the start plays it.
    {"TheStateLostItsNewestSpins",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.Lose(), p.KeepState(), p.Lose(), p.Lose();
         p.KillWithTheKeptFile();
     },
     "spins 3 bet 24 won 0 hits 0 biggest 0 dry 3/3 in 100 out 0 lines 8:3/24",
     "spins 0 bet 0 won 0 hits 0 biggest 0 dry 0/0 in 0 out 0 lines",
     "credit 76 now, lowest 76 and highest 100 over the last 3 spins"},
    // The statistics' own write lost after the history's: the history's games are read.
    {"StatisticsBehindTheHistory",
     [](TPlay& p) {
         p.Coin(100), p.Bet(8, 1), p.KeepFile(StatsPath), p.Win(), p.Take(), p.Lose();
         p.KillWithTheKeptFile();
     },
     "spins 2 bet 16 won 315 hits 1 biggest 315 dry 1/1 in 100 out 0 lines 8:2/16",
     "spins 0 bet 0 won 0 hits 0 biggest 0 dry 0/0 in 0 out 0 lines",
     "credit 399 now, lowest 100 and highest 407 over the last 2 spins"},
};

class StatsStories : public testing::TestWithParam<StatsStory> {};

TEST_P(StatsStories, CountEverySpinOnce) {
    const StatsStory& story = GetParam();
    TMemoryStorage machine;
    TFixedRandom random;
    TPlay play(machine, random);
    story.Script(play);
    const TStatistics& stats = play.Run->Store.Stats;
    EXPECT_EQ(ColumnLine(stats.AllTime), story.AllTime) << story.Name;
    EXPECT_EQ(ColumnLine(stats.Run), story.ThisRun) << story.Name;
    EXPECT_EQ(CreditSentence(CreditPicture(stats)), story.Credit) << story.Name;
    // Every spin the state has played is counted, seen or not.
    EXPECT_EQ(stats.AllTime.Spins, play.Form().StartCount) << story.Name;
    EXPECT_EQ(stats.Now.Credit, play.Form().Credit) << story.Name;
    const auto fault = StatsFault(stats);
    EXPECT_FALSE(fault) << story.Name << ": " << *fault;
    // The file holds what was counted, this run's column aside.
    std::string unread;
    const auto stored = DecodeStats(machine.Files.Files[StatsPath], unread);
    ASSERT_TRUE(stored) << story.Name << ": " << unread;
    TStatistics kept = stats;
    kept.Run = {};
    EXPECT_TRUE(*stored == kept) << story.Name << ": the file is not what was counted";
}

INSTANTIATE_TEST_SUITE_P(Played, StatsStories, testing::ValuesIn(StatsStoryTable),
                         [](const auto& info) { return std::string(info.param.Name); });

// Followed once more with nothing new, the statistics stay as they are: a spin is counted when
// its game first shows, however often the history is shown.
TEST(StatsFollow, CountsNothingTwice) {
    TMemoryStorage machine;
    TFixedRandom random;
    TPlay play(machine, random);
    play.Coin(100), play.Bet(8, 1), play.Win(), play.Double("9P", "AP"), play.Take();
    TStatistics stats = play.Run->Store.Stats;
    for (bool atRestart : {false, true})
        EXPECT_FALSE(stats.Follow(play.Run->Store.History, atRestart));
    EXPECT_TRUE(stats == play.Run->Store.Stats);
}

// A player with a state and no statistics begins them at zero, dated by the start.
TEST(StatsFollow, BeginAtTheStateWithTheDate) {
    TMemoryStorage machine;
    TFixedRandom random;
    TPlay play(machine, random);
    play.Coin(100), play.Bet(8, 1), play.Lose(), play.Win();
    machine.Files.Files.erase(StatsPath);
    machine.System.Now = {2027, 3, 4, 5, 6, 7};
    play.Kill();
    play.Take(), play.Lose();
    const TStatistics& stats = play.Run->Store.Stats;
    EXPECT_EQ(stats.Began, (TLocalTime{2027, 3, 4, 5, 6, 7}));
    // The game offered at the start had begun before: neither its spin nor its end counts.
    EXPECT_EQ(ColumnLine(stats.AllTime),
              "spins 1 bet 8 won 0 hits 0 biggest 0 dry 1/1 in 0 out 0 lines 8:1/8");
}
} // namespace
