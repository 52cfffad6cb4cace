#pragma once
// Where a run takes its state from. The choice is a pure function of what the two stores
// gave at start-up; TStore::Start reads them, then acts on it.
#include <string>
#include <vector>

#include "record/Blocks.h"
#include "store/RecoveryFile.h"
#include "store/RegistryStore.h"

// What start-up found at the recovery file.
struct TFileRead {
    enum class TKind {
        Missing,  // no ordinary file stands there
        Sound,    // Blocks hold what it holds
        SetAside, // it could not be used (Fault) and now lies at Aside
        Stuck,    // it could not be used (Fault) nor moved (Error)
        InUse,    // another program holds it for now (Error): it may hold the newest state
    } Kind = TKind::Missing;
    std::string Path;
    TStateBlocks Blocks;
    std::string Fault, Aside, Error;
};

// Reads the file; one that cannot be used is moved out of the way, never deleted: the player
// may still want what it holds, and it must not stop every later run. Throws nothing.
TFileRead ReadAtStart(TRecoveryFile& file);

struct TStartChoice {
    enum class TSource {
        Newest, // the key's newest value: stored after whatever the file holds
        File,   // the recovery file, left by a run that did not end normally
        Key,    // the key's blocks, or a fresh machine the key is to hold
        None,   // a store that may hold the newest state is out of reach: play unsaved
    } Source = TSource::None;
    TStateBlocks Blocks;            // what the run plays, unless None
    std::vector<std::string> Notes; // what the player is told of the stores
    // The key must be written to hold the blocks: a conversion, a carry-over, a repair.
    bool Settles() const { return Source == TSource::Key; }
    // The blocks are stored at once, so that the file holds them and the newest value goes.
    bool Keeps() const { return Source == TSource::Newest || Source == TSource::Key; }
};

// `file` is read only when the key holds no sound newest value (else it is older, and
// ignored).
TStartChoice ChooseStart(const TRegistryLoad& key, const TFileRead& file);
