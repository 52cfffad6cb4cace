#pragma once
// The player's moves on the running window of a program run over the memory's files and
// registry, with its ends, kills and starts, for stories told by what the stores then hold.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "StartUpFixture.h"

// The player's moves on the running window, and the program's ends and starts.
class TPlay {
public:
    TPlay(TMemoryStorage& machine, TFixedRandom& random) : Machine(machine), Random(random) {
        Machine.System.Variables["TMP"] = "C:\\Temp";
        Start();
    }
    TGameWindow& Form() { return Run->Form; }
    void Coin(int32_t amount) {
        TButton* b = amount == 10    ? Form().CoinButton(10)
                     : amount == 50  ? Form().CoinButton(50)
                     : amount == 100 ? Form().CoinButton(100)
                                     : Form().CoinButton(500);
        b->Click();
    }
    void Bet(int line, int mul) {
        Form().ButtonLineClick(line);
        Form().ButtonMulClick(mul);
    }
    // A spin ending on the stops: 17, 13, 10 pays 315 on eight lines, 1, 1, 1 nothing.
    void Spin(int32_t s1, int32_t s2, int32_t s3) {
        AimSpin(Form(), s1, s2, s3);
        for (int32_t d : {0, 0, 0}) Random.Push(d);
        Form().ButtonStart->Click();
    }
    void Win() { Spin(17, 13, 10); }
    void Lose() { Spin(1, 1, 1); }
    // A deal with the dealer's card and position 2 holding `picked`; the pick, unless not.
    void Deal(const std::string& dealer, const std::string& picked) {
        for (const char* name : {dealer.c_str(), picked.c_str(), "2T", "3T", "4T", "5T"})
            Random.Push(Card(name) - 1);
        if (Form().Phase() == TPhase::WinOffer)
            Form().ButtonDouble->Click();
        else
            Form().ButtonDoubleAgain->Click();
    }
    void Pick() { Form().CardImage(2)->Click(); }
    void Double(const std::string& dealer, const std::string& picked) {
        Deal(dealer, picked);
        Pick();
    }
    void Take() {
        (Form().Phase() == TPhase::WinOffer ? Form().ButtonTakeWin : Form().ButtonEndDouble)
            ->Click();
    }
    void PayOut() { Form().ButtonPayOut->Click(); }
    // The process dies where it stands, or ends normally; then the program starts again.
    void Kill() {
        Run.reset();
        Start();
    }
    void End() {
        Run->End();
        Kill();
    }
    // A file as it is now, or its absence, put back at a kill: as if every write of it since
    // had been lost (the history's, when the process died between storing the state and the
    // history). The statistics' file, written with the history's, is kept with it.
    void KeepFile(const std::string& path) {
        const auto found = Machine.Files.Files.find(path);
        Kept.push_back({path, found == Machine.Files.Files.end()
                                  ? std::nullopt
                                  : std::optional<TBytes>(found->second)});
    }
    void KeepHistory() {
        KeepFile(Run->Store.HistoryFile.Path());
        KeepFile(Run->Store.StatsFile.Path());
    }
    void KeepState() { KeepFile(RecoveryPath); }
    void KillWithTheKeptFile() {
        Run.reset();
        for (const auto& [path, bytes] : Kept) {
            if (bytes)
                Machine.Files.Files[path] = *bytes;
            else
                Machine.Files.Files.erase(path);
        }
        Kept.clear();
        Start();
    }
    // The process dies at the reels' tenth pause of a winning spin.
    void KillDuringWinningSpin() {
        Run->Host.PausesToLive = 10;
        AimSpin(Form(), 17, 13, 10);
        for (int32_t d : {0, 0, 0}) Random.Push(d);
        EXPECT_THROW(Form().ButtonStartClick(), TKilled); // the door would report it
        Kill();
    }

    std::unique_ptr<TRun> Run;

private:
    void Start() {
        // A start with no win pending draws new stops, then spins them in silently.
        TMachineState stored = FreshMachine();
        if (Machine.Files.Files.count(RecoveryPath)) {
            TStateBlocks blocks;
            const TBytes& bytes = Machine.Files.Files[RecoveryPath];
            std::copy_n(bytes.begin(), 36, blocks.Data1.begin());
            std::copy_n(bytes.begin() + 36, 60, blocks.Data2.begin());
            LoadSnapshot(blocks, stored);
        }
        if (stored.PendingWin == 0)
            for (int i = 0; i < 6; ++i) Random.Push(0);
        Run = std::make_unique<TRun>(Machine, Random);
        for (const std::string& told : Run->Host.Errors) Told += told + "\n";
    }

public:
    std::string Told; // by every start

private:
    TMemoryStorage& Machine;
    TFixedRandom& Random;
    std::vector<std::pair<std::string, std::optional<TBytes>>> Kept;
};
