// One scripted session over the in-memory storage, played once per storage operation N for
// every N: operation N refused (alone, and then for a while), the process dying right after
// it, or the power going right after it. After each, a start must play a state the session
// reached and no older than the last one the player was shown as stored, every refusal must
// have been told, and a normal end must leave the newest state for the start after it. The
// history and the statistics must tell the state played, every spin counted once.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>

#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "history/HistoryFormat.h"
#include "stats/StatsFormat.h"
#include "store/MemoryStorage.h"
#include "support/AimSpin.h"
#include "support/GameRun.h"

namespace {
const std::string RecoveryPath = "C:\\Temp\\Tarvel.$$$";
const std::string HistoryPath = "C:\\Users\\Player\\AppData\\Local\\Tarvel\\History.dat";
const std::string StatsPath = "C:\\Users\\Player\\AppData\\Local\\Tarvel\\Statistics.dat";

// Draws from a list, then zeros: a run cut short must not run out of draws.
class TScriptRandom : public TRandom {
public:
    int32_t Draw(int32_t n) override {
        if (Draws.empty()) return 0;
        const int32_t draw = Draws.front();
        Draws.pop_front();
        return draw % n;
    }
    std::deque<int32_t> Draws;
};

using TRun = TGameRun<THeadlessHost>;

// What a state is worth comparing: the stops count only under a pending win, since a start
// draws new ones otherwise.
TBytes Worth(const TStateBlocks& blocks) {
    TMachineState s;
    LoadSnapshot(blocks, s);
    if (s.PendingWin == 0) s.Stops[1] = s.Stops[2] = s.Stops[3] = 0;
    TStateBlocks masked = blocks;
    SaveSnapshot(s, masked);
    TBytes bytes(masked.Data1.begin(), masked.Data1.end());
    bytes.insert(bytes.end(), masked.Data2.begin(), masked.Data2.end());
    return bytes;
}

TBytes Worth(const TMachineState& state) {
    TStateBlocks blocks;
    SaveSnapshot(state, blocks);
    return Worth(blocks);
}

// The counters play never lowers.
struct TCounters {
    int32_t Spins, PayIn, PayOut;
};

TCounters CountersOf(const TMachineState& s) {
    return {s.StartCount, s.PayIn, s.PayOut};
}

// `a` has no counter above `b`'s.
testing::AssertionResult NoneAbove(const TCounters& a, const TCounters& b) {
    if (a.Spins <= b.Spins && a.PayIn <= b.PayIn && a.PayOut <= b.PayOut)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << a.Spins << " spins, pay-in " << a.PayIn << ", pay-out " << a.PayOut << " against "
           << b.Spins << ", " << b.PayIn << ", " << b.PayOut;
}

bool SaysUnsaved(const std::string& message) {
    return message.find("NOT saved") != std::string::npos ||
           message.find("without saving") != std::string::npos;
}

// A state the session reached, and whether the player was shown it as stored.
struct TReached {
    TBytes State;
    bool Stored;
    int64_t Net; // bets - wins so far: PayIn - PayOut - Credit must equal it
};

// The session: each step acts on the running form; nullptr ends the run normally and starts
// the next one.
using TStep = std::function<void(TGameWindow&, TScriptRandom&)>;

struct Script {
    const char* Name;
    std::function<void(TMemoryStorage&)> Arrange;
    std::vector<TStep> Steps;
};

void PrintTo(const Script& s, std::ostream* os) {
    *os << s.Name;
}

void Aim(TGameWindow& form, TScriptRandom& random) {
    AimSpin(form, 17, 13, 10); // eight lines pay 315, line 1 alone 200
    random.Draws = {0, 0, 0};
}

// Cards for a deal at a stake of ten bets or more: the dealer's 9 (draw 7), then an ace at
// position 2 (a won pick) or a 3 there (a lost one).
void DealWinning(TGameWindow&, TScriptRandom& random) {
    random.Draws = {7, 12, 1, 2, 3, 4};
}
void DealLosing(TGameWindow&, TScriptRandom& random) {
    random.Draws = {7, 1, 2, 3, 4, 5};
}

const TStep EndRun = nullptr;

std::vector<TStep> Play(std::initializer_list<TStep> steps) {
    return steps;
}

#define CLICK(button) [](TGameWindow& f, TScriptRandom&) { f.button->Click(); }
#define THEN(prepare, button)                                                                      \
    [](TGameWindow& f, TScriptRandom& r) {                                                         \
        prepare(f, r);                                                                             \
        f.button->Click();                                                                         \
    }
#define PICK(prepare, k)                                                                           \
    [](TGameWindow& f, TScriptRandom& r) {                                                         \
        prepare(f, r);                                                                             \
        f.CardImage(k)->Click();                                                                   \
    }

void NoDeal(TGameWindow&, TScriptRandom&) {}

TBytes Dword(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
            static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
}

void PutOlderLayout(TMemoryStorage& m) {
    TMemoryKey& key = m.Registry.Machine;
    key.Exists = true;
    const std::pair<const char*, int32_t> numbers[] = {
        {"Credit", 500}, {"PayIn", 700}, {"PayOut", 100},  {"StartCount", 12},
        {"Line", 8},     {"Mul", 1},     {"WinFirst", 315}};
    for (const auto& [name, value] : numbers) key.Values[name] = {TValueType::Dword, Dword(value)};
    TBytes stops;
    for (int32_t stop : {17, 13, 10}) {
        const TBytes b = Dword(stop);
        stops.insert(stops.end(), b.begin(), b.end());
    }
    key.Values["BarPos"] = {TValueType::Binary, stops};
    key.Values["Tarvel"] = {TValueType::String, {'x', 0}};
}

void PutReadOnlyMachineKey(TMemoryStorage& m) {
    TMachineState s = FreshMachine();
    s.Credit = 444, s.PayIn = 1000, s.PayOut = 356, s.StartCount = 40;
    s.Stops[1] = 17, s.Stops[2] = 13, s.Stops[3] = 10, s.PendingWin = 200;
    TStateBlocks blocks;
    SaveSnapshot(s, blocks);
    TMemoryKey& key = m.Registry.Machine;
    key.Exists = true;
    key.Writable = false;
    key.Values["Data1"] = {TValueType::Binary, TBytes(blocks.Data1.begin(), blocks.Data1.end())};
    key.Values["Data2"] = {TValueType::Binary, TBytes(blocks.Data2.begin(), blocks.Data2.end())};
}

const Script Scripts[] = {
    {"FromAFirstStart", [](TMemoryStorage&) {},
     Play({CLICK(CoinButton(500)), CLICK(CoinButton(100)), CLICK(LineButton(8)),
           CLICK(MulButton(3)), THEN(Aim, ButtonStart), THEN(DealWinning, ButtonDouble),
           PICK(NoDeal, 2), THEN(DealLosing, ButtonDoubleAgain), PICK(NoDeal, 2),
           CLICK(ButtonEndDouble), CLICK(MulButton(1)), THEN(Aim, ButtonStart),
           CLICK(ButtonTakeWin), CLICK(ButtonPayOut), EndRun, CLICK(CoinButton(10)),
           CLICK(LineButton(2)), EndRun})},
    {"FromTheOlderLayout", PutOlderLayout,
     Play({CLICK(ButtonTakeWin), CLICK(CoinButton(100)), THEN(Aim, ButtonStart),
           THEN(DealWinning, ButtonDouble), PICK(NoDeal, 2), CLICK(ButtonEndDouble), EndRun,
           CLICK(ButtonPayOut), EndRun})},
    {"FromAReadOnlyMachineKey", PutReadOnlyMachineKey,
     Play({THEN(DealWinning, ButtonDouble), PICK(NoDeal, 2), THEN(DealLosing, ButtonDoubleAgain),
           PICK(NoDeal, 2), CLICK(ButtonEndDouble), CLICK(CoinButton(50)), CLICK(ButtonPayOut),
           EndRun, CLICK(CoinButton(10)), EndRun})},
};

enum class TFault { Refused, RefusedForAWhile, Killed, PowerCut, FileHeld, RecoveryHeldThenCut };
const char* const FaultNames[] = {"refused",
                                  "refused for a while",
                                  "killed after",
                                  "power cut after",
                                  "with the file held from there on",
                                  ("with the recovery file held from there on, then a power cut at "
                                   "the end (the registry never flushed)")};
constexpr int AWhile = 4; // operations refused in a row

// One session with its storage, and what the player saw of it.
class TSession {
public:
    TSession() { Machine.System.Variables["TMP"] = "C:\\Temp"; }

    // A start that finds no statistics begins them where the history's file left off, or at
    // the state it plays when there is none.
    std::unique_ptr<TRun> Start() {
        const bool counted = Machine.Files.Files.count(StatsPath) != 0;
        const std::optional<THistory> history = StoredHistory();
        auto run = std::make_unique<TRun>(Machine, Random);
        if (!counted) StatsBegan = history ? history->Seen.StartCount : run->Form.StartCount;
        Tell(*run);
        return run;
    }
    std::optional<THistory> StoredHistory() {
        std::string fault;
        if (!Machine.Files.Files.count(HistoryPath)) return std::nullopt;
        return DecodeHistory(Machine.Files.Files[HistoryPath], fault);
    }
    // After start-up or a step: what the player saw.
    void Tell(TRun& run) {
        for (size_t i = Shown; i < run.Host.Errors.size(); ++i) {
            Told.push_back(run.Host.Errors[i]);
            Unsaved = Unsaved || SaysUnsaved(run.Host.Errors[i]);
        }
        Shown = run.Host.Errors.size();
    }
    void Record(TRun& run) {
        const TMachineState& s = run.Form;
        const bool stored = run.Store.Saving && !Unsaved;
        Story.push_back({Worth(s), stored, int64_t{s.PayIn} - s.PayOut - s.Credit});
        Unsaved = false;
    }

    // Plays the script with the fault set; returns the number of storage operations. The
    // story starts with what was stored before, as a clean start loads it. `name` names the
    // fault for what the files hold after each step, as a kill may come at any moment.
    int Session(const Script& script, const std::vector<TReached>& before = {},
                const std::string& name = "") {
        Story = before;
        script.Arrange(Machine);
        Machine.Settle();
        auto run = Start();
        Record(*run);
        for (size_t i = 0; i < script.Steps.size() && !Machine.Faults.Dead; ++i) {
            const TStep& step = script.Steps[i];
            if (step) {
                step(run->Form, Random);
                Tell(*run);
                Record(*run);
                ExpectStatsBehindHistory(name + ", after step " + std::to_string(i + 1));
                continue;
            }
            run->Form.DoDestroy();
            Tell(*run);
            run.reset();
            Shown = 0;
            if (i + 1 < script.Steps.size() && !Machine.Faults.Dead) {
                run = Start();
                Record(*run);
            }
        }
        return Machine.Faults.Count;
    }

    // The state a start plays must be one the session reached, no older than the last one
    // shown as stored.
    void ExpectNewest(TRun& run, const std::string& name) {
        const TBytes played = Worth(run.Store.Blocks);
        int lastStored = -1;
        for (int i = 0; i < static_cast<int>(Story.size()); ++i)
            if (Story[static_cast<size_t>(i)].Stored) lastStored = i;
        int found = -1;
        for (int i = static_cast<int>(Story.size()) - 1; i >= std::max(lastStored, 0); --i)
            if (Story[static_cast<size_t>(i)].State == played) {
                found = i;
                break;
            }
        const TMachineState& s = run.Form;
        ASSERT_GE(found, 0) << name << ": plays credit " << s.Credit << ", pay-in " << s.PayIn
                            << ", win " << s.PendingWin << ": not a state at or after step "
                            << lastStored << " of " << Story.size();
        EXPECT_EQ(int64_t{s.PayIn} - s.PayOut - s.Credit, Story[static_cast<size_t>(found)].Net)
            << name << ": money made or lost";
    }

    // Every copy of the state that a store still holds soundly: the recovery file, the blocks
    // and "Recovery" of both keys, and the state the history last saw.
    std::vector<TMachineState> SoundCopies() {
        std::vector<TBytes> copies;
        if (Machine.Files.Files.count(RecoveryPath))
            copies.push_back(Machine.Files.Files[RecoveryPath]);
        for (TMemoryKey* key : {&Machine.Registry.Machine, &Machine.Registry.User}) {
            if (!key->Exists) continue;
            if (key->Values.count(NewestValue)) copies.push_back(key->Values[NewestValue].Data);
            if (key->Values.count("Data1") && key->Values.count("Data2")) {
                TBytes blocks = key->Values["Data1"].Data;
                const TBytes& data2 = key->Values["Data2"].Data;
                blocks.insert(blocks.end(), data2.begin(), data2.end());
                copies.push_back(blocks);
            }
        }
        std::vector<TMachineState> sound;
        for (const TBytes& bytes : copies) {
            if (bytes.size() != 96) continue;
            TStateBlocks blocks;
            std::copy_n(bytes.begin(), 36, blocks.Data1.begin());
            std::copy_n(bytes.begin() + 36, 60, blocks.Data2.begin());
            if (Data1Fault(blocks) || Data2Fault(blocks)) continue;
            TMachineState s = FreshMachine();
            LoadSnapshot(blocks, s);
            sound.push_back(s);
        }
        if (const auto history = StoredHistory()) sound.push_back(history->Seen);
        return sound;
    }

    // A start after stored states were lost plays one the session reached, with no counter
    // below that of any copy a store still holds: the newest that survived.
    void ExpectNoCopyLater(TRun& run, const std::vector<TMachineState>& copies,
                           const std::string& name) {
        const TBytes played = Worth(run.Store.Blocks);
        const TMachineState& s = run.Form;
        const auto reached = std::find_if(Story.begin(), Story.end(),
                                          [&](const TReached& r) { return r.State == played; });
        ASSERT_NE(reached, Story.end()) << name << ": plays credit " << s.Credit << ", pay-in "
                                        << s.PayIn << ": a state the session never reached";
        EXPECT_EQ(int64_t{s.PayIn} - s.PayOut - s.Credit, reached->Net)
            << name << ": money made or lost";
        for (const TMachineState& copy : copies)
            EXPECT_TRUE(NoneAbove(CountersOf(copy), CountersOf(s)))
                << name << ": a copy holds more than the state played";
    }

    // The history a start shows tells the state it plays: its newest game is the last spin,
    // unfinished exactly when the state still offers its win, with the double game's last deal;
    // the games before it follow without a gap (unless every file write was refused from
    // some point on); and the file holds what the window shows.
    void ExpectHistoryAgrees(TRun& run, const std::string& name, bool gapsAllowed) {
        const TMachineState& s = run.Form;
        const THistory& history = run.Store.History;
        const TMachineState first = First();
        // A history no write ever reached begins again at the next start.
        if (gapsAllowed && history.Games.empty()) return;
        if (s.StartCount > first.StartCount) {
            ASSERT_FALSE(history.Games.empty()) << name << ": spin " << s.StartCount << " missing";
            const TGameRecord& newest = history.Games.front();
            ASSERT_EQ(newest.Number, s.StartCount) << name;
            EXPECT_EQ(newest.End == TGameEnd::Offered, s.PendingWin > 0) << name;
            if (s.PendingWin > 0) {
                EXPECT_EQ(newest.Win, s.PendingWin) << name;
                EXPECT_EQ(newest.Stops, s.Stops) << name;
                EXPECT_EQ(newest.CreditAfter, s.Credit) << name;
            }
            if (s.PendingWin > 0 && (IsSet(s.AwaitingPick) || s.Stake > 0)) {
                ASSERT_FALSE(newest.Deals.empty()) << name << ": the double game is missing";
                const THistoryDeal& deal = newest.Deals.back();
                EXPECT_EQ(deal.Dealer, s.Cards[1]) << name;
                EXPECT_EQ(deal.StakeAfter, s.Stake) << name;
                EXPECT_EQ(deal.Result == TPickResult::Pending, IsSet(s.AwaitingPick)) << name;
            }
            for (size_t i = 1; i < history.Games.size(); ++i) {
                const TGameRecord& newer = history.Games[i - 1];
                const TGameRecord& older = history.Games[i];
                EXPECT_EQ(older.Number, newer.Number - 1 - newer.Missed) << name;
                if (!gapsAllowed) {
                    EXPECT_EQ(newer.Missed, 0) << name << ": before game " << newer.Number;
                }
            }
        }
        if (run.Store.HistoryKept && !run.Store.HistoryBehind) {
            const std::string path = run.Store.HistoryFile.Path();
            ASSERT_TRUE(Machine.Files.Files.count(path)) << name << ": no history file";
            std::string fault;
            const auto stored = DecodeHistory(Machine.Files.Files[path], fault);
            ASSERT_TRUE(stored) << name << ": " << fault;
            EXPECT_TRUE(*stored == history) << name << ": the file is not what the window shows";
        }
    }

    // As the fault left the files: the statistics' never ahead of the history's, which the
    // next start reads them against, or a spin would be counted twice once a store lost it.
    void ExpectStatsBehindHistory(const std::string& name) {
        if (!Machine.Files.Files.count(StatsPath)) return;
        std::string fault;
        const auto stats = DecodeStats(Machine.Files.Files[StatsPath], fault);
        ASSERT_TRUE(stats) << name << ": " << fault;
        const std::optional<THistory> history = StoredHistory();
        ASSERT_TRUE(history) << name << ": statistics without the history's file";
        const TStatsCursor& at = stats->Cursor;
        EXPECT_TRUE(NoneAbove({at.Game, at.PayIn, at.PayOut}, CountersOf(history->Seen)))
            << name << ": the statistics saw more than the history's file";
    }

    // The statistics a start shows count every spin of the state it plays once since they
    // began, at the session's first start unless every file write was refused from some point
    // on; the start's reading goes to all time only; and the file holds what was counted.
    void ExpectStatsAgree(TRun& run, const std::string& name, bool gapsAllowed) {
        const TMachineState& s = run.Form;
        const TStatistics& stats = run.Store.Stats;
        if (!gapsAllowed) {
            EXPECT_EQ(StatsBegan, First().StartCount) << name << ": the statistics began anew";
        }
        EXPECT_EQ(stats.AllTime.Spins, int64_t{s.StartCount} - StatsBegan)
            << name << ": spins counted all time, the statistics begun at " << StatsBegan;
        EXPECT_TRUE(stats.Run == TStatsColumn{})
            << name << ": " << stats.Run.Spins << " spins and " << stats.Run.CoinsIn
            << " coins this run, counted at the start";
        if (run.Store.StatsKept && !run.Store.StatsBehind && !run.Store.HistoryBehind) {
            std::string fault;
            const auto stored = DecodeStats(Machine.Files.Files[StatsPath], fault);
            ASSERT_TRUE(stored) << name << ": " << fault;
            EXPECT_TRUE(stored->AllTime == stats.AllTime && stored->Cursor == stats.Cursor)
                << name << ": the file is not what was counted";
        }
    }

    TMachineState First() const {
        TMachineState first;
        TStateBlocks blocks;
        const TBytes& firstBytes = Story.front().State;
        std::copy_n(firstBytes.begin(), blocks.Data1.size(), blocks.Data1.begin());
        std::copy_n(firstBytes.begin() + blocks.Data1.size(), blocks.Data2.size(),
                    blocks.Data2.begin());
        LoadSnapshot(blocks, first);
        return first;
    }

    TMemoryStorage Machine;
    TScriptRandom Random;
    int32_t StatsBegan = 0; // the spins the state held where the statistics began
    std::vector<TReached> Story;
    std::vector<std::string> Told;
    size_t Shown = 0;
    bool Unsaved = false;
};

int Runs = 0;

class StorageFaults : public testing::TestWithParam<Script> {};

TEST_P(StorageFaults, EveryOperationRefusedOrCutShortLeavesTheNewestState) {
    const Script& script = GetParam();
    int operations = 0;
    std::vector<TReached> before;
    {
        TSession clean;
        operations = clean.Session(script);
        ASSERT_TRUE(clean.Told.empty()) << script.Name << " told: " << clean.Told.front();
        before = {clean.Story.front()};
    }
    ASSERT_GT(operations, 20) << script.Name;
    for (TFault fault : {TFault::Refused, TFault::RefusedForAWhile, TFault::Killed,
                         TFault::PowerCut, TFault::FileHeld, TFault::RecoveryHeldThenCut}) {
        for (int n = 1; n <= operations; ++n) {
            const std::string name = std::string(script.Name) + ", operation " + std::to_string(n) +
                                     " " + FaultNames[static_cast<int>(fault)];
            TSession t;
            TStorageFaults& faults = t.Machine.Faults;
            faults.At = n;
            faults.Through = n + (fault == TFault::RefusedForAWhile ? AWhile - 1 : 0);
            faults.Kind = fault == TFault::Killed     ? TStorageFaults::TKind::Kill
                          : fault == TFault::PowerCut ? TStorageFaults::TKind::PowerCut
                          : fault == TFault::FileHeld ? TStorageFaults::TKind::FileHeld
                          : fault == TFault::RecoveryHeldThenCut
                              ? TStorageFaults::TKind::RecoveryHeld
                              : TStorageFaults::TKind::Refuse;
            const bool cutAtTheEnd = fault == TFault::RecoveryHeldThenCut;
            t.Machine.Registry.FlushReachesDisk = !cutAtTheEnd;
            t.Session(script, before, name);
            ++Runs;
            const std::string named = name + " (" + faults.AtWhat + ")";
            if (fault == TFault::PowerCut || cutAtTheEnd) t.Machine.PowerCut();
            t.Machine.Registry.FlushReachesDisk = true;
            const std::vector<TMachineState> survivors = t.SoundCopies();
            // With the key there to take it, no change goes unsaved for the file alone.
            if (fault == TFault::FileHeld || cutAtTheEnd) {
                for (const std::string& told : t.Told)
                    EXPECT_FALSE(SaysUnsaved(told)) << named << ": " << told;
            }
            // A key refused may just be one this user may not write, with another key meant
            // for the state; whether that cost anything the next start shows.
            if (faults.Refused > faults.RefusedOpenings) {
                EXPECT_FALSE(t.Told.empty()) << named << ": a refusal nobody was told of";
            }
            faults = TStorageFaults{};
            t.Random.Draws.clear();
            t.ExpectStatsBehindHistory(named + ", as the fault left the files");
            auto next = t.Start();
            if (cutAtTheEnd)
                t.ExpectNoCopyLater(*next, survivors, named + ", the next start");
            else
                t.ExpectNewest(*next, named + ", the next start");
            t.ExpectHistoryAgrees(*next, named + ", the next start", fault == TFault::FileHeld);
            t.ExpectStatsAgree(*next, named + ", the next start", fault == TFault::FileHeld);
            // Play on and end normally: the start after finds that.
            next->Form.CoinButton(10)->Click();
            t.Tell(*next);
            t.Record(*next);
            next->Form.DoDestroy();
            next.reset();
            t.ExpectStatsBehindHistory(named + ", after a normal end");
            auto last = t.Start();
            t.ExpectNewest(*last, named + ", the start after a normal end");
            t.ExpectHistoryAgrees(*last, named + ", the start after a normal end",
                                  fault == TFault::FileHeld);
            t.ExpectStatsAgree(*last, named + ", the start after a normal end",
                               fault == TFault::FileHeld);
            if (HasFailure()) return; // the first case that fails tells enough
        }
    }
    std::cout << script.Name << ": " << operations << " storage operations, " << Runs
              << " fault runs so far\n";
}

INSTANTIATE_TEST_SUITE_P(Sessions, StorageFaults, testing::ValuesIn(Scripts),
                         [](const auto& info) { return std::string(info.param.Name); });
} // namespace
