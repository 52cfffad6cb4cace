#pragma once
// Program-wide stored state: the two blocks that mirror the machine state, the recovery
// file and the registry key, and the save-on-change check that keeps the stores in step; then
// the history and the statistics, which follow the stored state in memory and in their files.
#include <string>
#include <vector>

#include "history/History.h"
#include "record/Blocks.h"
#include "stats/Statistics.h"
#include "store/HistoryFile.h"
#include "store/RecoveryFile.h"
#include "store/RegistryStore.h"
#include "store/Storage.h"

class TStore {
public:
    TStore(TSystem& system, TFileSystem& files, TRegistry& registry)
        : Recovery(system, files), HistoryFile(system, files), StatsFile(system, files),
          System(system), Files(files), Registry(registry) {}

    // When a compared field differs from the blocks, or the file is behind: snapshot, then
    // Keep. `picked` names the card the player has just picked (for the history), or 0.
    // Throws what the player must be told.
    void SaveIfChanged(const TMachineState& state, int picked = 0) {
        if (!Saving || (!FileBehind && !StateChanged(state, Blocks))) return;
        SaveSnapshot(state, Blocks);
        Keep(picked);
    }
    // Stores the blocks so that the next start plays them. The recovery file takes them;
    // while it refuses, the registry key does (NewestValue), so that a kill loses nothing,
    // and the file is tried again at every change and by the retry timer. While the key
    // holds NewestValue it is written before the file, so it is never older than the file,
    // and it goes once the file holds the state. Throws std::runtime_error with what the
    // player is told: once when the file starts to refuse, and at every change that no
    // store took. Then the history follows the blocks, and the statistics the history; their
    // files are written by KeepHistoryFile, apart, so that a change waits for one write only.
    void Keep(int picked = 0);
    // At start-up: takes TMP or TEMP and the recovery file's place, reads the key and the
    // file, plays the state ChooseStart picks into `state`, keeps the key's damaged values
    // aside, writes what the key needs and stores the state again. False, with a fresh
    // machine in `state` and this run writing nothing, when a store that may hold the newest
    // state is out of reach. What the player is told goes to `notes`.
    bool Start(TMachineState& state, std::vector<std::string>& notes);
    // The history's file, or the statistics' after it, lacks a change and the blocks of the
    // last one are stored: writing them now puts them no further ahead than the state the next
    // start plays.
    bool HistoryDue() const {
        return HistoryKept && BlocksStored && (HistoryBehind || (StatsKept && StatsBehind));
    }
    // Writes the history's file when due, then the statistics' once the history's holds what
    // they counted. Throws std::runtime_error with what the player is told, once for each file
    // when it is refused, until a write of it works.
    void KeepHistoryFile();
    // At start-up, once the state is loaded and stored: reads the history and the statistics,
    // sets a damaged one aside, reads the steps of the stored state the history missed, marks
    // an unfinished newest game as resumed and counts those steps for all time, in memory: the
    // files follow with KeepHistoryFile, which the first paint need not wait for. What the
    // player is told goes to `notes`. A history that saw a later state than the stores hold
    // puts that state back into the blocks and the stores: true then, and the caller plays the
    // blocks.
    bool OpenHistory(std::vector<std::string>& notes);
    // At a normal end: both blocks into the registry, then the recovery file goes; a file
    // that stays is marked out of date by NewestValue. Throws ERegistryError when the key
    // refuses: the file then keeps the state.
    void Close(const TMachineState& state);
    // Start-up's registry read and the writes it needs, when the state comes from the key.
    TRegistryLoad ReadRegistry() { return ::ReadRegistry(Registry); }
    void SettleRegistry(TRegistryLoad& load) {
        ::SettleRegistry(Registry, load, System.ProgramPath());
    }
    std::vector<std::string> SetAsideDamaged(const TRegistryLoad& load,
                                             const TMachineState& played) {
        return ::SetAsideDamaged(Registry, load, played);
    }
    // The stand-alone load of earlier runs' tests: read, settle, state from the blocks.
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
    // The last games, followed from start-up on.
    THistory History;
    THistoryFile HistoryFile;
    bool HistoryFollowed = false; // start-up opened it: the stored steps reach it
    bool HistoryKept = false;     // its file was read or begins now, and takes the changes
    bool HistoryBehind = false;   // the file lacks the latest change
    // What the machine gave, counted from what the history reads; written after the history.
    TStatistics Stats;
    TStatsFile StatsFile;
    bool StatsKept = false;   // its file was read or begins now, and takes the changes
    bool StatsBehind = false; // the file lacks what was counted last
    // Cleared when start-up could not reach the stored state: that run writes nothing, so
    // the recovery file and the registry keep what it could not read.
    bool Saving = true;
    // The recovery file does not hold the blocks: its last write was refused.
    bool FileBehind = false;
    // The key may hold NewestValue: it is written before the file until it is deleted.
    bool Ahead = false;
    // The registry key in use; nothing when start-up found none and none was made since.
    std::optional<TRoot> Root;

private:
    // Writes NewestValue; false with `why` when no key takes it.
    bool KeepInKey(std::string& why);
    // Stores the blocks; false when no store took them. `tell` gets what the player is told.
    bool KeepBlocks(std::string& tell);
    // The history follows the blocks.
    void KeepHistory(int picked);
    // Writes the history when it is behind, then the statistics when they are and the history's
    // file holds what they counted; a failure is told once until a write works.
    void WriteHistory(std::string& tell);
    // The statistics from their file, or begun where the history stands.
    void OpenStats(std::vector<std::string>& notes);

    TSystem& System;
    TFileSystem& Files;
    TRegistry& Registry;
    bool ToldFile = false;     // the player knows the file refuses; the key keeps the state
    bool BlocksStored = false; // the last change reached a store the next start reads
    bool ToldHistory = false;
    bool ToldStats = false;
};
