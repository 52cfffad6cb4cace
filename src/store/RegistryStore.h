#pragma once
// The registry key that keeps the machine state from one normal end to the next start: the
// values "Tarvel" (the quoted program path), "Data1" and "Data2". A key of the older layout,
// one value per field, is read once and rewritten in the current one.
#include <optional>
#include <string>
#include <vector>

#include "machine/MachineState.h"
#include "store/Blocks.h"
#include "store/Storage.h"

// The key's full name below a root, for messages.
std::string KeyName(TRoot root);

// What the start-up load found out about the key.
struct TRegistryLoad {
    // Where shut-down stores the state; nothing when no key could be opened or made.
    std::optional<TRoot> Root;
    // False when a key stands there that refuses to be opened: the run must leave it as it
    // is, for a later run that may open it, and play unsaved.
    bool Reached = true;
    // What the player is told: damaged blocks replaced, writes refused, a key out of reach.
    std::vector<std::string> Notes;
};

// Loads the state at start-up, with the blocks zero-filled. The key is used below
// HKEY_LOCAL_MACHINE when it opens for writing there, else below HKEY_CURRENT_USER; a state
// that HKEY_LOCAL_MACHINE lets us read but not write is carried over into the user's key.
// The state comes from "Data1" and "Data2", or from the older values (the new values are
// written before the older ones are deleted), or for a first run fresh, creating the key. A
// block that cannot be read or fails its check is replaced by the fresh block and the other
// is kept. Afterwards the blocks equal the state. Throws nothing: refusals become notes.
TRegistryLoad LoadFromRegistry(TRegistry& registry, TStateBlocks& blocks, TMachineState& state,
                               const std::string& programPath);

// Takes a snapshot, writes both blocks into the key below `root` (making it again, with the
// path, if someone deleted it during the run) and flushes it to the disk. Without a root,
// for a run that took its state from the recovery file, the key goes where start-up would
// look for it, made if there is none; false when no key opens or can be made. Throws
// ERegistryError when the key of `root` cannot be opened or a write is refused.
bool SaveToRegistry(TRegistry& registry, std::optional<TRoot> root, TStateBlocks& blocks,
                    const TMachineState& state, const std::string& programPath);

// UTF-16LE with its terminating zero, as the wide registry functions store REG_SZ.
TBytes RegistryString(const std::string& utf8);
