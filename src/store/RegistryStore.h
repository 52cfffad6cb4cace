#pragma once
// The registry key that keeps the machine state from one normal end to the next start: the
// values "Tarvel" (the quoted program path), "Data1" and "Data2". A key of the older layout,
// one value per field, is read once and rewritten in the current one.
#include <string>

#include "machine/MachineState.h"
#include "store/Blocks.h"
#include "store/Storage.h"

// Loads the state at start-up, with the blocks zero-filled: from "Data1" and "Data2"; from
// the older values, converting the key; or, when the key cannot be opened, as a fresh
// machine, creating the key. Afterwards the blocks equal the state, unless a converted key
// could not be created anew. Throws ERegistryError for a value of the wrong type or size.
void LoadFromRegistry(TRegistry& registry, TStateBlocks& blocks, TMachineState& state,
                      const std::string& programPath);

// Takes a snapshot and writes both blocks into the key when it can be opened. False when
// the key could not be opened, so nothing was stored.
bool SaveToRegistry(TRegistry& registry, TStateBlocks& blocks, const TMachineState& state);
