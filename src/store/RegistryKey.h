#pragma once
// What reading and writing the registry's key share: its closing, the fresh state's blocks and
// the words for a damaged value.
#include <string>

#include "store/RegistryStore.h"

// Closes the key however the load or store ends, as releasing the registry object would.
struct TKeyCloser {
    TRegistry& Registry;
    ~TKeyCloser() { Registry.CloseKey(); }
};

// The blocks of a fresh machine: Line and Mul 1, every other byte zero.
TStateBlocks FreshBlocks();

// What the player is told of a damaged value: what is wrong, where it is kept (`kept`, or
// empty when it stays where it is) and what is played instead.
std::string DamageNote(const TDamagedValue& damaged, const std::string& kept);
