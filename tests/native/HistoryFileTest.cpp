// The history file at start-up and while it cannot be written: a file that cannot be used is
// told and set aside, never deleted; one that cannot even be moved is left alone and not
// written; the game plays on whatever becomes of the history.
#include <functional>

#include "StartUpFixture.h"
#include "history/HistoryFormat.h"

namespace {
const std::string Folder = "C:\\Users\\Player\\AppData\\Local\\Tarvel";
const std::string HistoryPath = Folder + "\\History.dat";

struct HistoryFileCase {
    const char* Name;
    std::function<void(TMemoryStorage&)> Arrange;
    const char* Told;  // a part of what the start tells, or "" for nothing
    const char* Aside; // where the file found is kept, or ""
    bool Written;      // the spin played afterwards reaches the file
};

void PrintTo(const HistoryFileCase& c, std::ostream* os) {
    *os << c.Name;
}

const TBytes Damaged = {'T', 'V', 'G', 'H', 9, 9, 9};

const HistoryFileCase Cases[] = {
    {"NoneYet", [](TMemoryStorage&) {}, "", "", true},
    {"Damaged", [](TMemoryStorage& m) { m.Files.Files[HistoryPath] = Damaged; }, "cannot be used",
     "History.dat.damaged-1", true},
    {"DamagedBesideAnEarlierOne",
     [](TMemoryStorage& m) {
         m.Files.Files[HistoryPath] = Damaged;
         m.Files.Files[HistoryPath + ".damaged-1"] = {1};
     },
     "cannot be used", "History.dat.damaged-2", true},
    {"UnreadableAndImmovable",
     [](TMemoryStorage& m) {
         m.Files.Files[HistoryPath] = Damaged;
         m.Files.Immovable.insert(HistoryPath);
     },
     "nor moved aside", "", false},
    {"NoFolderForTheUsersData", [](TMemoryStorage& m) { m.System.DataFolder.reset(); },
     "kept only while the game runs", "", false},
    {"FolderCannotBeMade", [](TMemoryStorage& m) { m.Files.Unwritable.insert(Folder); },
     "game history cannot be saved", "", false},
};

class HistoryFile : public StartUp, public testing::WithParamInterface<HistoryFileCase> {};

TEST_P(HistoryFile, AtStartUpAndAfterASpin) {
    const HistoryFileCase& c = GetParam();
    c.Arrange(Machine);
    const TBytes found =
        Machine.Files.Files.count(HistoryPath) ? Machine.Files.Files[HistoryPath] : TBytes{};
    auto run = Start();
    const std::string told = run->Host.Errors.empty() ? "" : run->Host.Errors.front();
    if (*c.Told) {
        EXPECT_NE(told.find(c.Told), std::string::npos) << c.Name << " told: " << told;
    } else {
        EXPECT_EQ(told, "") << c.Name;
    }
    if (*c.Aside) {
        EXPECT_EQ(Machine.Files.Files[Folder + "\\" + c.Aside], found) << c.Name;
        EXPECT_NE(told.find(c.Aside), std::string::npos) << c.Name << " told: " << told;
    }
    // The game plays on; the spin reaches the file exactly when the file can be used.
    TGameWindow& form = run->Form;
    form.CoinButton(100)->Click();
    AimSpin(form, 1, 1, 1);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    form.ButtonStart->Click();
    ASSERT_EQ(run->Store.History.Games.size(), 1u) << c.Name << ": the window shows the spin";
    std::string fault;
    const auto stored = Machine.Files.Files.count(HistoryPath)
                            ? DecodeHistory(Machine.Files.Files[HistoryPath], fault)
                            : std::nullopt;
    EXPECT_EQ(stored && stored->Games.size() == 1, c.Written) << c.Name << " " << fault;
    if (!c.Written && Machine.Files.Files.count(HistoryPath)) {
        EXPECT_EQ(Machine.Files.Files[HistoryPath], found) << c.Name << ": left as it was";
    }
    // A refresh that changes nothing writes nothing.
    const int writes = Machine.Files.WritesOf[HistoryPath];
    form.UpdateDisplay();
    EXPECT_EQ(Machine.Files.WritesOf[HistoryPath], writes) << c.Name;
    // A history that cannot be written is told once, not at every change.
    const size_t toldSoFar = run->Host.Errors.size();
    form.CoinButton(10)->Click();
    EXPECT_EQ(run->Host.Errors.size(), toldSoFar) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Files, HistoryFile, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });
} // namespace
