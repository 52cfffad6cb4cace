#pragma once
// The registry key that keeps the machine state from one normal end to the next start: the
// values "Tarvel" (the quoted program path), "Data1" and "Data2". A key of the older layout,
// one value per field, is read once and rewritten in the current one.
#include <optional>
#include <string>
#include <vector>

#include "machine/MachineState.h"
#include "record/Blocks.h"
#include "store/Storage.h"

// The key's full name below a root, for messages.
std::string KeyName(TRoot root);

// The value that holds the newest state, in the recovery file's 96 bytes, while the file
// cannot be written or deleted: a file a later run finds then is older than this value.
extern const char* const NewestValue;

// In a user's key made by a carry-over: the machine key's "Data1" and "Data2" as they were
// carried. While the machine key still holds them, the user's key is the newer one, even once
// the machine key may be written (a refusal that passed, rights granted later).
extern const char* const CarriedValue;

// A value of a key start-up reads that it could not use, as it was read.
struct TDamagedValue {
    TRoot Root;
    std::string Name;
    TRegistryValue Value;
    std::string Fault;   // what is wrong with it, for the player
    std::string Instead; // what the start plays in its place, for the player
};

// What start-up found in the registry.
struct TRegistryLoad {
    // Where the state is stored; nothing when no key could be opened or made (or, before
    // SettleRegistry, when the key is still to be made).
    std::optional<TRoot> Root;
    // False when a key stands there that refuses to be opened or read: the run must leave it
    // as it is, for a later run that may open it, and play unsaved.
    bool Reached = true;
    // What the player is told: writes refused, a key out of reach, damage in a key that this
    // run will not write.
    std::vector<std::string> Notes;
    // Damaged values of the key in use, which this run would replace: SetAsideDamaged keeps
    // them before anything is written there, and tells of them.
    std::vector<TDamagedValue> Damaged;
    // The state the blocks hold: read, converted from the older values, carried over from
    // HKEY_LOCAL_MACHINE, or fresh, with any damaged block replaced by the fresh one.
    TStateBlocks Blocks;
    // The sound state of the key's NewestValue, which comes before the recovery file.
    std::optional<TStateBlocks> Newest;
    // A NewestValue stands, sound or not: it goes once the recovery file holds the state.
    bool HasNewest = false;
    // For a carry-over: the machine key's blocks as stored, for CarriedValue.
    TBytes CarriedFrom;
    // What SettleRegistry must write for the key to hold Blocks.
    enum class TWrite { None, Repair, Convert, Carry, Create } Write = TWrite::None;
};

// Reads the state at start-up without writing anything. The key is used below
// HKEY_LOCAL_MACHINE when it opens for writing there, else below HKEY_CURRENT_USER; a state
// that HKEY_LOCAL_MACHINE lets us read but not write is carried over into the user's key
// until that key holds both blocks. "Data1" and "Data2" give the state; only when both are
// missing, or one is missing or unusable beside older values (a conversion cut short), do the
// older values; older values beside two sound blocks are what a conversion left to delete. A
// block is read from a REG_BINARY value of at most its size into its leading bytes, the rest
// zero, and must pass its check; any other is damaged and replaced by the fresh block, the
// other kept. Throws nothing.
TRegistryLoad ReadRegistry(TRegistry& registry);

// Writes what the load needs for the key to hold its blocks: a conversion (the older values
// go, by name, once both blocks are in), a carry-over, a repaired block, or a new key with
// the fresh state. Refusals become notes; the older values or the machine's key then stay
// the truth for the next start.
void SettleRegistry(TRegistry& registry, TRegistryLoad& load, const std::string& programPath);

// Keeps each damaged value of the key in use under "<name>.damaged-N" beside it, N the lowest
// free number, before this run writes the key: what nobody has read is never replaced or
// deleted. A value that one of those names holds already, type and bytes, is not copied again.
// Returns what to tell the player of each; `played` is the state the start plays, to name the
// figures a lost "Recovery" may have held newer ones of. Throws nothing.
std::vector<std::string> SetAsideDamaged(TRegistry& registry, const TRegistryLoad& load,
                                         const TMachineState& played);

// ReadRegistry, SettleRegistry, and the state from the blocks.
TRegistryLoad LoadFromRegistry(TRegistry& registry, TStateBlocks& blocks, TMachineState& state,
                               const std::string& programPath);

// Takes a snapshot, writes both blocks into the key below `root` (making it again, with the
// path, if someone deleted it during the run) and flushes it to the disk. Without a root,
// for a run that took its state from the recovery file, the key goes where start-up would
// look for it, made if there is none, and `root` names it; false when no key opens or can be
// made. Throws ERegistryError when the key of `root` cannot be opened or a write is refused.
bool SaveToRegistry(TRegistry& registry, std::optional<TRoot>& root, TStateBlocks& blocks,
                    const TMachineState& state, const std::string& programPath);

// Writes the blocks as NewestValue into the key, as SaveToRegistry finds it, and flushes;
// `written` tells that the value stands, flushed or not. False when no key opens or can be
// made; throws ERegistryError when the key refuses.
bool WriteNewest(TRegistry& registry, std::optional<TRoot>& root, const TStateBlocks& blocks,
                 const std::string& programPath, bool& written);
// Deletes NewestValue from the key in use and flushes. Throws ERegistryError when refused.
void DropNewest(TRegistry& registry, TRoot root);

// UTF-16LE with its terminating zero, as the wide registry functions store REG_SZ.
TBytes RegistryString(const std::string& utf8);
