#pragma once
// The one stored format of the machine state: two blocks of bytes, Data1 (36) and Data2
// (60), kept as they are in the registry's older values and, one after the other as one
// 96-byte record, in the recovery file, the newest registry value and the history.
// Integers are signed 32-bit little-endian; a flag is one byte, 0 or 1, non-zero reads set.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/Bytes.h"
#include "machine/MachineState.h"

struct TStateBlocks {
    std::array<uint8_t, 36> Data1{};
    std::array<uint8_t, 60> Data2{};
    static constexpr size_t Size = 36 + 60;

    // The record: Data1, then Data2.
    TBytes Bytes() const;
    // The blocks from a record's first Size bytes; nothing when fewer stand.
    static std::optional<TStateBlocks> FromBytes(const TBytes& bytes, size_t from = 0);
    void Clear() {
        Data1.fill(0);
        Data2.fill(0);
    }
};

// Little-endian: the first `width` bytes (1 to 4) as one signed 32-bit value, and back.
int32_t Get(const uint8_t* bytes, size_t width = 4);
void Put(uint8_t* bytes, int32_t value, size_t width = 4);

// One stored field: where it lies, what play can give it and which part of the state it holds.
// Save, load, the change check, the domain check and the older registry layout all walk the
// one table of them, so a field is described once.
struct TStoredField {
    const char* Name; // also the name of its value in the older registry layout
    int Block;        // 0: Data1, 1: Data2
    size_t Offset;
    int Count;           // slots of an array field, numbered from 1
    bool Flag;           // one byte per slot, else a 32-bit number
    bool Compared;       // a change of it alone is worth a snapshot
    int32_t Least, Most; // what play can give a number; a flag takes any byte
    int32_t (*Read)(const TMachineState& state, int k);
    void (*Write)(TMachineState& state, int k, int32_t value);

    size_t Width() const { return Flag ? 1 : 4; }
    // Flags are held as 0 or 1 whatever byte they were read from, so that a foreign non-zero
    // byte reads as set and is stored back as 1 once, not compared as a change at every refresh.
    int32_t Held(int32_t raw) const { return Flag && raw != 0 ? 1 : raw; }
};

// In the order of the older registry layout's values.
extern const std::array<TStoredField, 16> StoredFields;

// Copies the sixteen stored fields into the blocks. Bytes 13..15 and 58..59 of Data2 belong
// to no field: they keep whatever the blocks last held.
void SaveSnapshot(const TMachineState& state, TStateBlocks& blocks);

// The inverse: the stored fields from the blocks. Bet and everything else stay as they are.
void LoadSnapshot(const TStateBlocks& blocks, TMachineState& state);

// True when one of the thirteen compared fields differs from the blocks. The reel stops and
// the cards are not compared: they reach the blocks with the next snapshot a compared field
// causes.
bool StateChanged(const TMachineState& state, const TStateBlocks& blocks);

// What play can never produce in a loaded block: the first field found out of its domain, by
// name and value ("Line = 9", "SelKart[4] = 17 twice"), or nothing when the block is sound.
// One table of fields and domains serves the recovery file, the registry blocks and the older
// registry layout, which is turned into blocks before it is checked. Data2's fields are also
// checked against each other: a pending win is what its stops pay, a double game's stake
// stays on its ladder below the cap, its cards lie as its last deal or pick left them (the
// dealer's alone face up, and a 9 or higher at a stake of ten of the largest bets, while a
// pick is awaited; all six face up once it is shown) and no card lies twice. What a finished
// game leaves (its cap, cards and flags) is read by nothing before the next deal replaces it,
// and is not judged.
std::optional<std::string> Data1Fault(const TStateBlocks& blocks);
std::optional<std::string> Data2Fault(const TStateBlocks& blocks);
