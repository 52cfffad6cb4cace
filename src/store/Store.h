#pragma once
// Program-wide stored state: the two blocks that mirror the machine state, the recovery
// file and the registry key, and the save-on-change check that keeps the file in step.
#include "store/Blocks.h"
#include "store/RecoveryFile.h"
#include "store/RegistryStore.h"
#include "store/Storage.h"

class TStore {
public:
    TStore(TSystem& system, TFileSystem& files, TRegistry& registry)
        : Recovery(system, files), System(system), Registry(registry) {}

    // When a compared field differs from the blocks: snapshot, then rewrite the recovery
    // file. A failed write leaves the snapshot taken, so the file catches up at the next
    // change.
    void SaveIfChanged(const TMachineState& state) {
        if (!Saving || !StateChanged(state, Blocks)) return;
        SaveSnapshot(state, Blocks);
        Recovery.Write(Blocks);
    }
    void LoadFromRegistry(TMachineState& state) {
        ::LoadFromRegistry(Registry, Blocks, state, System.ProgramPath());
    }
    bool SaveToRegistry(const TMachineState& state) {
        return ::SaveToRegistry(Registry, Blocks, state);
    }

    TStateBlocks Blocks;
    TRecoveryFile Recovery;
    // Cleared when start-up could not load the stored state: that run writes nothing, so
    // the recovery file and the registry keep the state it failed to read.
    bool Saving = true;

private:
    TSystem& System;
    TRegistry& Registry;
};
