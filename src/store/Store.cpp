#include "store/Store.h"

#include <stdexcept>

#include "store/Start.h"

bool TStore::Start(TMachineState& state, std::vector<std::string>& notes) {
    Recovery.ChooseTempDir();
    Blocks.Clear();
    if (auto note = Recovery.ChoosePlace()) notes.push_back(*note);
    TRegistryLoad key = ReadRegistry();
    Root = key.Root;
    Ahead = key.HasNewest;
    const TFileRead file = key.Newest ? TFileRead{} : ReadAtStart(Recovery);
    TStartChoice start = ChooseStart(key, file);
    notes.insert(notes.end(), start.Notes.begin(), start.Notes.end());
    if (start.Source == TStartChoice::TSource::None) {
        // What the stores hold is left for a later run that can reach it.
        state = FreshMachine();
        Saving = false;
        return false;
    }
    Blocks = start.Blocks;
    LoadSnapshot(Blocks, state);
    // What the key holds damaged is kept aside before this run writes the key.
    for (std::string& note : SetAsideDamaged(key, state)) notes.push_back(std::move(note));
    if (start.Settles()) {
        const size_t told = key.Notes.size();
        SettleRegistry(key);
        notes.insert(notes.end(), key.Notes.begin() + static_cast<std::ptrdiff_t>(told),
                     key.Notes.end());
        Root = key.Root;
    }
    if (start.Keeps()) {
        try {
            Keep();
        } catch (const std::exception& error) {
            notes.push_back(error.what());
        }
    }
    return true;
}

bool TStore::KeepInKey(std::string& why) {
    bool written = false;
    try {
        const bool kept = WriteNewest(Registry, Root, Blocks, System.ProgramPath(), written);
        Ahead = Ahead || written; // from the first write on, the value may stand
        if (kept) return true;
        why = "no registry key can be opened or made";
    } catch (const ERegistryError& error) {
        Ahead = Ahead || written;
        why = error.what();
    }
    return false;
}

void TStore::Keep(int picked) {
    std::string tell;
    BlocksStored = KeepBlocks(tell);
    KeepHistory(picked);
    if (!tell.empty()) throw std::runtime_error(tell);
}

void TStore::KeepHistoryFile() {
    if (!HistoryDue()) return;
    std::string tell;
    WriteHistory(tell);
    if (!tell.empty()) throw std::runtime_error(tell);
}

bool TStore::KeepBlocks(std::string& tell) {
    std::string keyError;
    bool inKey = Ahead && KeepInKey(keyError);
    std::string fileError;
    try {
        Recovery.Write(Blocks);
        FileBehind = false;
        ToldFile = false;
    } catch (const EInOutError& error) {
        fileError = error.what();
        FileBehind = true;
    }
    if (!FileBehind && Ahead && !Root) Ahead = false; // no key ever took it
    if (!FileBehind && Ahead) {
        try {
            DropNewest(Registry, *Root);
            Ahead = false;
        } catch (const ERegistryError&) {
            // The value stays, and so it must hold the state: written first at every change.
        }
    }
    if (FileBehind && !inKey && keyError.empty()) inKey = KeepInKey(keyError);
    // Stored when the next start plays these blocks: the file with no value ahead of it, or
    // the value.
    const bool stored = inKey || (!FileBehind && !Ahead);
    if (!stored) {
        tell = "The game's state is NOT saved: ";
        if (FileBehind) tell += fileError + "; ";
        tell += "the registry refused it too (" + keyError +
                "). A kill or a power cut now would lose this change; the game tries again at "
                "the next one.";
    } else if (FileBehind && !ToldFile) {
        ToldFile = true;
        tell = fileError + ". The game keeps its state in the registry key " + KeyName(*Root) +
               " instead and tries the file again.";
    }
    return stored;
}

void TStore::KeepHistory(int picked) {
    if (!HistoryFollowed) return;
    TMachineState state = History.Seen;
    LoadSnapshot(Blocks, state);
    if (!History.Follow(state, picked, System.LocalTime(), false)) return;
    HistoryBehind = true;
    if (Stats.Follow(History, false)) StatsBehind = true;
}

namespace {
// Writes one of the player's files that is behind; a refusal is told once, until a write works.
// False when it was refused.
template <typename F>
bool WriteBehind(F write, bool& behind, bool& told, const char* subject, std::string& tell) {
    try {
        write();
        behind = told = false;
        return true;
    } catch (const EInOutError& error) {
        if (told) return false;
        told = true;
        if (!tell.empty()) tell += "\n\n";
        tell += std::string(subject) + " cannot be saved (" + error.what() +
                "). The game goes on and tries again at the next change.";
        return false;
    }
}
} // namespace

void TStore::WriteHistory(std::string& tell) {
    // The statistics wait for the history: what they counted is then in its file, which the
    // next start reads them against, and so never ahead of the state it plays.
    if (HistoryBehind && !WriteBehind([this] { HistoryFile.Write(History); }, HistoryBehind,
                                      ToldHistory, "The game history", tell))
        return;
    if (StatsKept && StatsBehind)
        WriteBehind([this] { StatsFile.Write(Stats); }, StatsBehind, ToldStats,
                    "The game's statistics", tell);
}

namespace {
// The counters play never lowers: a state with none of them lower and one higher came later.
bool LaterThan(const TMachineState& a, const TMachineState& b) {
    const int32_t mine[] = {a.StartCount, a.PayIn, a.PayOut};
    const int32_t theirs[] = {b.StartCount, b.PayIn, b.PayOut};
    bool later = false;
    for (int i = 0; i < 3; ++i) {
        if (mine[i] < theirs[i]) return false;
        later = later || mine[i] > theirs[i];
    }
    return later;
}

std::string Figures(const TMachineState& s) {
    return "credit " + std::to_string(s.Credit) + ", paid in " + std::to_string(s.PayIn) +
           " and paid out " + std::to_string(s.PayOut) + " after " + std::to_string(s.StartCount) +
           " spins";
}
} // namespace

bool TStore::OpenHistory(std::vector<std::string>& notes) {
    TMachineState state = FreshMachine();
    LoadSnapshot(Blocks, state);
    std::string note;
    HistoryFollowed = true;
    BlocksStored = true; // just read from a store, which holds them whatever this run wrote
    if (HistoryFile.Path().empty())
        notes.push_back("Windows names no folder for this user's application data, so the game "
                        "history and the statistics are kept only while the game runs.");
    const THistoryFile::TRead read = HistoryFile.Read(History, note);
    switch (read) {
    case THistoryFile::TRead::Loaded:
        HistoryKept = true;
        break;
    case THistoryFile::TRead::Absent:
    case THistoryFile::TRead::SetAside:
        History = THistory::StartingAt(state);
        HistoryKept = HistoryBehind = true;
        break;
    case THistoryFile::TRead::OutOfReach:
        History = THistory::StartingAt(state); // this run's games, shown but not written
        break;
    }
    if (!note.empty()) notes.push_back(note);
    OpenStats(notes);
    // The history is written only once the state is stored, so a later state in it was stored
    // and then lost: a registry change that never reached the disk before a power cut, say. A
    // file read whole passed every check of the state, so it is played.
    const bool recovered = read == THistoryFile::TRead::Loaded && LaterThan(History.Seen, state);
    if (recovered) {
        notes.push_back("The game's stores hold an older state (" + Figures(state) +
                        ") than the one its history last saw, which was stored and then "
                        "lost. The game goes on from the history's: " +
                        Figures(History.Seen) + ".");
        SaveSnapshot(History.Seen, Blocks);
        state = FreshMachine();
        LoadSnapshot(Blocks, state);
        try {
            Keep();
        } catch (const std::exception& error) {
            notes.push_back(error.what());
        }
    }
    // A kill between storing the state and storing the history left steps it has not seen.
    bool changed = History.Follow(state, 0, System.LocalTime(), true);
    changed = History.MarkResumed() || changed;
    HistoryBehind = HistoryBehind || changed;
    // They belong to the run before: the statistics count them for all time only.
    if (Stats.Follow(History, true)) StatsBehind = true;
    return recovered;
}

void TStore::OpenStats(std::vector<std::string>& notes) {
    std::string note;
    const TStatsFile::TRead read = StatsFile.Read(Stats, note);
    if (!note.empty()) notes.push_back(note);
    // A file out of reach may hold counts this run never read: it is left, not overwritten.
    StatsKept = read != TStatsFile::TRead::OutOfReach;
    if (read == TStatsFile::TRead::Loaded) return;
    // They begin at zero, dated now, where the history's file left off: the steps it missed
    // are then counted as the history reads them, so a kill after the history's first write
    // and before the statistics' loses no spin.
    Stats = TStatistics::StartingAt(History, System.LocalTime());
    StatsBehind = StatsKept;
}

void TStore::Close(const TMachineState& state) {
    if (!SaveToRegistry(state)) return; // no key: the file keeps the state
    // A history the last change could not write is tried once more; the next start reads
    // from the state whatever it still lacks.
    std::string quiet;
    if (HistoryKept) WriteHistory(quiet);
    Recovery.Delete();
    const bool stays = Files.Exists(Recovery.Path());
    if (!Ahead && !stays) return;
    // A file that stays (held open, in a folder that refuses) is older than the key, or will
    // be once the key moves on: the value tells the next start so. A value from earlier in
    // the run must not stay older than the blocks either.
    std::string why;
    if (KeepInKey(why)) {
        if (stays)
            throw std::runtime_error("The recovery file " + Recovery.Path() +
                                     " could not be deleted. The registry key " + KeyName(*Root) +
                                     " holds the newer state, and the next start plays that.");
        return;
    }
    if (!stays) {
        try {
            DropNewest(Registry, *Root);
            return;
        } catch (const ERegistryError&) {
        }
    }
    throw std::runtime_error(
        "The game's state is NOT saved for the next start: the recovery file " + Recovery.Path() +
        (stays ? " could not be deleted" : " is gone") +
        " and the registry refused to mark which state is newer (" + why + ").");
}
