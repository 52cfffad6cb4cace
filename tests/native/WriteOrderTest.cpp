// What a press waits for: the state's one write. The history's file follows once the change
// is on the screen: after a spin's first frame, or once the window is idle after any other
// change; the statistics' file comes right after it. The order is read from the host's log,
// into which the files log their writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "StartUpFixture.h"

namespace {
// The machine's files, each write logged by the file's name where the host logs its frames.
class TLoggedFiles : public TFileSystem {
public:
    TLoggedFiles(TFileSystem& files, std::vector<std::string>& log) : Files(files), Log(log) {}
    bool OrdinaryFileExists(const std::string& path) override {
        return Files.OrdinaryFileExists(path);
    }
    bool Exists(const std::string& path) override { return Files.Exists(path); }
    TBytes ReadPrefix(const std::string& path, size_t size) override {
        return Files.ReadPrefix(path, size);
    }
    void WriteWhole(const std::string& path, const TBytes& bytes) override {
        Files.WriteWhole(path, bytes);
        Log.push_back("write " + path.substr(path.rfind('\\') + 1));
    }
    void Rename(const std::string& path, const std::string& aside) override {
        Files.Rename(path, aside);
    }
    void Delete(const std::string& path) override { Files.Delete(path); }
    void MakeFolder(const std::string& path) override { Files.MakeFolder(path); }

private:
    TFileSystem& Files;
    std::vector<std::string>& Log;
};

// A host that logs each box it shows where the files log their writes.
class TBoxLoggingHost : public TMortalHost {
public:
    void ShowError(const std::string& message) override {
        Log.push_back("box " + message);
        TMortalHost::ShowError(message);
    }
};

class WriteOrder : public StartUp {
protected:
    struct TLoggedRun {
        TLoggedRun(TMemoryStorage& m, TFixedRandom& random, bool holdSoon = false)
            : Files(m.Files, Host.Log), Store(m.System, Files, m.Registry),
              Form(Host, random, Store) {
            Host.HoldSoon = holdSoon;
            Form.DoCreate();
        }
        TBoxLoggingHost Host;
        TLoggedFiles Files;
        TStore Store;
        TGameWindow Form;
    };
    std::unique_ptr<TLoggedRun> Run() {
        for (int32_t d : {0, 0, 0, 0, 0, 0}) Random.Push(d);
        auto run = std::make_unique<TLoggedRun>(Machine, Random);
        run->Host.Log.clear();
        return run;
    }
    // Where the first entry that begins with `entry` stands in the log; the log's end if none.
    static size_t At(const std::vector<std::string>& log, const std::string& entry) {
        return static_cast<size_t>(
            std::find_if(log.begin(), log.end(),
                         [&](const std::string& e) { return e.rfind(entry, 0) == 0; }) -
            log.begin());
    }
    static std::string Joined(const std::vector<std::string>& log) {
        std::string all;
        for (const std::string& e : log) all += e + "; ";
        return all;
    }
};

TEST_F(WriteOrder, ASpinWaitsForTheStateAloneAndTheHistoryFollowsItsFirstFrame) {
    auto run = Run();
    run->Form.InsertCoin(100);
    run->Form.ButtonLineClick(8);
    AimSpin(run->Form, 17, 13, 10);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    run->Host.Log.clear();
    run->Form.ButtonStartClick();
    const std::vector<std::string>& log = run->Host.Log;
    const size_t state = At(log, "write Tarvel.$$$");
    const size_t frame = At(log, "repaint Cell_");
    const size_t history = At(log, "write History.dat");
    const size_t stats = At(log, "write Statistics.dat");
    const size_t pause = At(log, "pause");
    EXPECT_LT(state, frame) << Joined(log);
    EXPECT_LT(frame, history) << "the history before the first frame: " << Joined(log);
    EXPECT_LT(history, stats) << "the statistics before the history: " << Joined(log);
    EXPECT_LT(stats, pause) << "the statistics after the first pause: " << Joined(log);
}

// Caught the history's file written in the handler of every change, after the state's: a
// press waited for two writes.
TEST_F(WriteOrder, AnyOtherChangeWaitsForTheStateAloneAndTheHistoryFollowsOnceIdle) {
    auto run = Run();
    run->Host.HoldSoon = true;
    run->Form.CoinButton(100)->Click();
    run->Form.CoinButton(50)->Click(); // before the window was idle
    const std::vector<std::string>& log = run->Host.Log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "write Tarvel.$$$"), 2) << Joined(log);
    EXPECT_EQ(At(log, "write History.dat"), log.size()) << Joined(log);
    ASSERT_TRUE(run->Host.Held);
    run->Host.Held();
    EXPECT_EQ(std::count(log.begin(), log.end(), "write History.dat"), 1) << Joined(log);
    std::string fault;
    const auto history = DecodeHistory(Machine.Files.Files[HistoryFilePath], fault);
    ASSERT_TRUE(history) << fault;
    EXPECT_EQ(history->Seen.PayIn, 150) << "one write takes both coins";
}

// Caught a box that told of a coin kept in the key, the recovery file refusing it, while the
// history's write waited behind the box: a power cut with the box up lost the coin without a
// word at the next start, though the history could have brought it back.
TEST_F(WriteOrder, ABoxThatTellsOfAChangeComesOnceTheHistoryHoldsIt) {
    auto run = Run();
    run->Host.HoldSoon = true; // the window is not idle before the box
    Machine.Faults.Kind = TStorageFaults::TKind::RecoveryHeld;
    Machine.Faults.At = Machine.Faults.Count + 1;
    run->Host.Log.clear();
    run->Form.CoinButton(100)->Click();
    const std::vector<std::string>& log = run->Host.Log;
    const size_t box = At(log, "box ");
    ASSERT_LT(box, log.size()) << "the refusing file is told: " << Joined(log);
    EXPECT_LT(At(log, "write History.dat"), box) << Joined(log);
    EXPECT_FALSE(run->Host.Held) << "nothing is left waiting";
    std::string fault;
    const auto history = DecodeHistory(Machine.Files.Files[HistoryFilePath], fault);
    ASSERT_TRUE(history) << fault;
    EXPECT_EQ(history->Seen.PayIn, 100) << "the history has the coin the box tells of";
}

// The history is written only once the state is stored: a change that reached neither the
// recovery file nor the registry stays out of it, or the next start would take it for a change
// stored and then lost, and play it.
TEST_F(WriteOrder, AChangeNoStoreTookStaysOutOfTheHistory) {
    auto run = Run();
    Machine.Faults.Kind = TStorageFaults::TKind::RecoveryHeld;
    Machine.Faults.At = Machine.Faults.Count + 1;
    Machine.Registry.Machine.RefusesWrites = Machine.Registry.User.RefusesWrites = true;
    run->Host.Log.clear();
    run->Form.CoinButton(100)->Click();
    const std::vector<std::string>& log = run->Host.Log;
    ASSERT_LT(At(log, "box The game's state is NOT saved"), log.size()) << Joined(log);
    EXPECT_EQ(At(log, "write History.dat"), log.size()) << Joined(log);
    EXPECT_EQ(At(log, "write Statistics.dat"), log.size()) << Joined(log);
    EXPECT_FALSE(run->Host.Held) << "nothing waits to write it later";
}

// Caught the start writing the history's file before the window's first paint.
TEST_F(WriteOrder, TheStartStoresTheStateAloneAndTheHistoryOnceTheWindowStands) {
    for (int32_t d : {0, 0, 0, 0, 0, 0}) Random.Push(d);
    TLoggedRun run(Machine, Random, true); // the first start: no history yet
    const std::vector<std::string>& log = run.Host.Log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "write Tarvel.$$$"), 1) << Joined(log);
    EXPECT_EQ(At(log, "write History.dat"), log.size()) << Joined(log);
    EXPECT_EQ(At(log, "write Statistics.dat"), log.size()) << Joined(log);
    ASSERT_TRUE(run.Host.Held) << "the history's write was not asked for: " << Joined(log);
    run.Host.Held();
    EXPECT_EQ(std::count(log.begin(), log.end(), "write History.dat"), 1) << Joined(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "write Statistics.dat"), 1) << Joined(log);
    std::string fault;
    const auto history = DecodeHistory(Machine.Files.Files[HistoryFilePath], fault);
    ASSERT_TRUE(history) << fault;
    EXPECT_TRUE(history->Games.empty()) << history->Games.size();
    EXPECT_EQ(history->Seen.Credit, run.Form.Credit);
    EXPECT_EQ(history->Seen.StartCount, run.Form.StartCount);
}

TEST_F(WriteOrder, AKillDuringTheAnimationLeavesTheSpinInTheHistoryWithItsTime) {
    auto first = Run();
    first->Form.InsertCoin(100);
    Machine.System.Now = {2026, 12, 15, 1, 2, 3};
    AimSpin(first->Form, 1, 1, 1);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    first->Host.PausesToLive = 2;
    EXPECT_THROW(first->Form.ButtonStartClick(), TKilled);
    auto second = Run();
    const std::vector<TGameRecord>& games = second->Store.History.Games;
    ASSERT_EQ(games.size(), 1u);
    EXPECT_FALSE(games[0].ReadAtRestart) << "the spin was in the history before the kill";
    EXPECT_EQ(games[0].Time, Machine.System.Now);
    EXPECT_EQ(games[0].CreditBefore, 100);
}
} // namespace
