#pragma once
// The stored form of the history: a versioned file of its own, checked whole before use.
// Little-endian throughout; a CRC-32 of everything before it ends the file.
#include <optional>
#include <string>

#include "history/History.h"
#include "store/Storage.h"

constexpr uint16_t HistoryFormatVersion = 1;

TBytes EncodeHistory(const THistory& history);
// The history the bytes hold; nothing, with `fault` naming what is wrong, when they are not
// a whole history of this version whose every field is one play can give.
std::optional<THistory> DecodeHistory(const TBytes& bytes, std::string& fault);
