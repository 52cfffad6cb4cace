#pragma once
// The stored form of the history: a versioned file of its own, checked whole before use.
// Little-endian throughout; a CRC-32 of everything before it ends the file.
//
//   "TVGH", u16 version, u16 reserved 0
//   Seen: Data1 (36) and Data2 (60), as the recovery file holds them
//   i32 PayInAtSpin, i32 PayOutAtSpin, u8 games (0..10), then each game, newest first:
//     i32 Number, u16 year, u8 month, day, hour, minute, second (all zero: not known),
//     u8 Line, u8 Mul, u8 x 3 stops, i32 Win, u8 End, i32 Taken, i32 CreditBefore,
//     i32 CreditAfter, i32 CoinsIn, i32 PaidOut, i32 Resumed, u8 ReadAtRestart (0/1),
//     i32 Missed, i32 DealCount, u8 kept deals (0..32), then each deal, oldest first:
//       u8 Dealer, u8 Picked, u8 Result, i32 StakeAfter
//   u32 CRC-32 (IEEE, as zlib's) of every byte before it
//
// 117 bytes with no game; 55 more a game and 7 more a kept deal; 2907 at most.
#include <optional>
#include <string>

#include "common/Bytes.h"
#include "history/History.h"

constexpr uint16_t HistoryFormatVersion = 1;

// Bytes DecodeHistory reads back as `history` when HistoryFault finds nothing, and refuses
// otherwise (a number too wide for its byte is written as one no field allows).
TBytes EncodeHistory(const THistory& history);
// The history the bytes hold; nothing, with `fault` naming what is wrong, when they are not
// a whole history of this version whose every field is one play can give. What it accepts
// encodes back to exactly the same bytes.
std::optional<THistory> DecodeHistory(const TBytes& bytes, std::string& fault);

// What play can never give in a history: the first field out of its domain, named with its
// game, deal and value ("game 3: Line = 9", "game 1, deal 2: Dealer = 0"), or nothing.
std::optional<std::string> HistoryFault(const THistory& history);
