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

    // When a compared field differs from the blocks, or the last write failed: snapshot,
    // then rewrite the recovery file. So after a refused write every refresh tries again
    // until one succeeds. Only the first failure of a series is thrown: the player has been
    // told, and a box at every click would stop play.
    void SaveIfChanged(const TMachineState& state) {
        if (!Saving || (!Behind && !StateChanged(state, Blocks))) return;
        SaveSnapshot(state, Blocks);
        const bool told = Behind;
        Behind = true;
        try {
            Recovery.Write(Blocks);
        } catch (...) {
            if (told) return;
            throw;
        }
        Behind = false;
    }
    TRegistryLoad LoadFromRegistry(TMachineState& state) {
        TRegistryLoad load = ::LoadFromRegistry(Registry, Blocks, state, System.ProgramPath());
        Root = load.Root;
        return load;
    }
    // False when no key could be opened or made; throws ERegistryError when the key in use
    // refuses. Either way the recovery file then keeps the state.
    bool SaveToRegistry(const TMachineState& state) {
        return ::SaveToRegistry(Registry, Root, Blocks, state, System.ProgramPath());
    }

    TStateBlocks Blocks;
    TRecoveryFile Recovery;
    // Cleared when start-up could not reach the stored state: that run writes nothing, so
    // the recovery file and the registry keep what it could not read.
    bool Saving = true;
    // The last write of the recovery file failed and has been reported.
    bool Behind = false;
    // The registry key start-up used; nothing when it took the state from the recovery file
    // or could open or make no key.
    std::optional<TRoot> Root;

private:
    TSystem& System;
    TRegistry& Registry;
};
