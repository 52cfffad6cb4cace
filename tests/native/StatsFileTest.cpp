// The statistics' file at start-up and while it cannot be written: a player with a state and no
// statistics begins them at zero, dated by the start; a file that cannot be used is told and set
// aside, never deleted, and the statistics begin anew; one that cannot even be moved is left
// alone and not written; a sound one is counted on. The game plays on whatever becomes of it.
#include <functional>

#include "StartUpFixture.h"
#include "stats/StatsFormat.h"
#include "support/SampleStats.h"

namespace {
const std::string StatsFileFolder = "C:\\Users\\Player\\AppData\\Local\\Tarvel";
const std::string StatsFilePath = StatsFileFolder + "\\Statistics.dat";
const TBytes StatsFileDamaged = {'T', 'V', 'G', 'S', 1, 0, 0, 0, 9, 9};

// The player's state where the sample statistics last saw it, in the key and the history.
TMachineState StatsFileState() {
    const TStatsCursor at = FullStats().Cursor;
    TMachineState s = FreshMachine();
    s.StartCount = at.Game, s.PayIn = at.PayIn, s.PayOut = at.PayOut, s.Credit = 4000;
    return s;
}

void StatsFilePlayer(TMemoryStorage& m) {
    PutKey(m.Registry.User, StatsFileState());
    m.Files.Files[HistoryFilePath] = HistoryOf(StatsFileState());
}

struct StatsFileCase {
    const char* Name;
    std::function<void(TMemoryStorage&)> Arrange; // after the player's state and history
    const char* Told;     // a part of what the start tells, or "" for nothing
    const char* Aside;    // where the file found is kept, or ""
    bool Counted;         // the start goes on from the sample statistics, not from zero
    int64_t SpinsAtStart; // counted for all time when the start is done
    bool Written;         // the spin played afterwards reaches the file
};

void PrintTo(const StatsFileCase& c, std::ostream* os) {
    *os << c.Name;
}

const StatsFileCase StatsFileCases[] = {
    {"NoneYet", [](TMemoryStorage&) {}, "", "", false, 0, true},
    // A kill came after the history's last write; a file made since would have counted it.
    {"NoneYetWithASpinTheHistoryMissed",
     [](TMemoryStorage& m) {
         TMachineState before = StatsFileState();
         before.StartCount -= 1;
         m.Files.Files[HistoryFilePath] = HistoryOf(before);
     },
     "", "", false, 1, true},
    {"Sound", [](TMemoryStorage& m) { m.Files.Files[StatsFilePath] = EncodeStats(FullStats()); },
     "", "", true, 1300, true},
    {"SoundBesideADamagedHistory",
     [](TMemoryStorage& m) {
         m.Files.Files[StatsFilePath] = EncodeStats(FullStats());
         m.Files.Files[HistoryFilePath] = {1, 2, 3};
     },
     "game history", "", true, 1300, true},
    {"Damaged", [](TMemoryStorage& m) { m.Files.Files[StatsFilePath] = StatsFileDamaged; },
     "cannot be used", "Statistics.dat.damaged-1", false, 0, true},
    // The copy set aside before holds the same bytes: it is named, and this one goes.
    {"DamagedAsBefore",
     [](TMemoryStorage& m) {
         m.Files.Files[StatsFilePath] = StatsFileDamaged;
         m.Files.Files[StatsFilePath + ".damaged-1"] = StatsFileDamaged;
     },
     "cannot be used", "Statistics.dat.damaged-1", false, 0, true},
    {"UnreadableAndImmovable",
     [](TMemoryStorage& m) {
         m.Files.Files[StatsFilePath] = EncodeStats(FullStats());
         m.Files.Immovable.insert(StatsFilePath);
     },
     "nor moved aside", "", false, 0, false},
    {"Unwritable", [](TMemoryStorage& m) { m.Files.Unwritable.insert(StatsFilePath); },
     "statistics cannot be saved", "", false, 0, false},
};

class StatsFile : public StartUp, public testing::WithParamInterface<StatsFileCase> {};

TEST_P(StatsFile, AtStartUpAndAfterASpin) {
    const StatsFileCase& c = GetParam();
    StatsFilePlayer(Machine);
    c.Arrange(Machine);
    Machine.System.Now = {2027, 1, 2, 3, 4, 5};
    const bool there = Machine.Files.Files.count(StatsFilePath);
    const TBytes found = there ? Machine.Files.Files[StatsFilePath] : TBytes{};
    auto run = Start();
    std::string told;
    for (const std::string& error : run->Host.Errors) told += error + "\n";
    if (*c.Told) {
        EXPECT_NE(told.find(c.Told), std::string::npos) << c.Name << " told: " << told;
    } else {
        EXPECT_EQ(told, "") << c.Name;
    }
    std::string fault;
    if (there && !DecodeStats(found, fault)) {
        EXPECT_NE(told.find(fault), std::string::npos) << c.Name << ": the fault is told: " << told;
    }
    if (*c.Aside) {
        EXPECT_EQ(Machine.Files.Files[StatsFileFolder + "\\" + c.Aside], found) << c.Name;
        EXPECT_NE(told.find(c.Aside), std::string::npos) << c.Name << " told: " << told;
        EXPECT_FALSE(Machine.Files.Files.count(StatsFilePath + ".damaged-2")) << c.Name;
    }
    const TStatistics& stats = run->Store.Stats;
    EXPECT_EQ(stats.Began, c.Counted ? FullStats().Began : Machine.System.Now) << c.Name;
    EXPECT_EQ(stats.AllTime.Spins, c.SpinsAtStart) << c.Name;
    EXPECT_EQ(stats.Run.Spins, 0) << c.Name << ": what a start reads belongs to the run before";
    EXPECT_EQ(stats.Cursor.Game, StatsFileState().StartCount) << c.Name;
    // The game plays on and counts the spin; it reaches the file exactly when the file can be
    // used, and the file then holds what was counted.
    TGameWindow& form = run->Form;
    form.CoinButton(100)->Click();
    AimSpin(form, 1, 1, 1);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    form.ButtonStartClick();
    EXPECT_EQ(stats.AllTime.Spins, c.SpinsAtStart + 1) << c.Name;
    EXPECT_EQ(stats.Run.Spins, 1) << c.Name;
    const auto stored = Machine.Files.Files.count(StatsFilePath)
                            ? DecodeStats(Machine.Files.Files[StatsFilePath], fault)
                            : std::nullopt;
    EXPECT_EQ(stored && stored->AllTime == stats.AllTime && stored->Began == stats.Began, c.Written)
        << c.Name << " " << fault;
    if (!c.Written && Machine.Files.Files.count(StatsFilePath)) {
        EXPECT_EQ(Machine.Files.Files[StatsFilePath], found) << c.Name << ": left as it was";
    }
    // Statistics that cannot be written are told once, not at every change.
    const size_t toldSoFar = run->Host.Errors.size();
    form.CoinButton(10)->Click();
    EXPECT_EQ(run->Host.Errors.size(), toldSoFar) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Files, StatsFile, testing::ValuesIn(StatsFileCases),
                         [](const auto& info) { return std::string(info.param.Name); });
} // namespace
