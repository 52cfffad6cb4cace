#pragma once
// Runs of the program one after another over the same files and registry.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "history/HistoryFormat.h"
#include "store/MemoryStorage.h"
#include "support/AimSpin.h"
#include "support/FixedRandom.h"
#include "support/GameRun.h"

inline const std::string RecoveryPath = "C:\\Temp\\Tarvel.$$$";

// A state's two blocks, as the recovery file holds them.
inline TBytes FileOf(const TMachineState& state) {
    TStateBlocks blocks;
    SaveSnapshot(state, blocks);
    TBytes bytes(blocks.Data1.begin(), blocks.Data1.end());
    bytes.insert(bytes.end(), blocks.Data2.begin(), blocks.Data2.end());
    return bytes;
}

inline const std::string HistoryFilePath = "C:\\Users\\Player\\AppData\\Local\\Tarvel\\History.dat";

// A history file that last saw `state`, with no games.
inline TBytes HistoryOf(const TMachineState& state) {
    return EncodeHistory(THistory::StartingAt(state));
}

// A key that holds the state as the values "Data1" and "Data2".
inline void PutKey(TMemoryKey& key, const TMachineState& state) {
    TStateBlocks blocks;
    SaveSnapshot(state, blocks);
    key.Exists = true;
    key.Values["Data1"] = {TValueType::Binary, TBytes(blocks.Data1.begin(), blocks.Data1.end())};
    key.Values["Data2"] = {TValueType::Binary, TBytes(blocks.Data2.begin(), blocks.Data2.end())};
}

// A host whose process is killed at a chosen pause of the reel animation.
struct TKilled {};
class TMortalHost : public THeadlessHost {
public:
    bool Pause(int milliseconds) override {
        const bool goOn = THeadlessHost::Pause(milliseconds);
        if (--PausesToLive == 0) throw TKilled{};
        return goOn;
    }
    int PausesToLive = -1; // never
};

using TRun = TGameRun<TMortalHost>;

class StartUp : public testing::Test {
protected:
    StartUp() { Machine.System.Variables["TMP"] = "C:\\Temp"; }
    // Starts a run; a start with no win pending takes six draws (stops, then the silent spin).
    std::unique_ptr<TRun> Start(std::initializer_list<int32_t> draws = {0, 0, 0, 0, 0, 0}) {
        for (int32_t d : draws) Random.Push(d);
        return std::make_unique<TRun>(Machine, Random);
    }
    TBytes Recovery() {
        return Machine.Files.Files.count(RecoveryPath) ? Machine.Files.Files[RecoveryPath]
                                                       : TBytes{};
    }

    TMemoryStorage Machine;
    TFixedRandom Random;
};
