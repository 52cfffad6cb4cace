#pragma once
// The stored form of the statistics: a versioned file of its own beside the history's, checked
// whole before use. Little-endian throughout; a CRC-32 of everything before it ends the file.
// This run's column is not kept: a start begins a run.
//
//   "TVGS", u16 version, u16 reserved 0
//   Began: u16 year, u8 month, day, hour, minute, second (all zero: not known)
//   cursor: i32 Game, u8 Counted (0/1), i32 Picks, u8 Ended (0/1), i32 PayIn, i32 PayOut
//   all time: i64 Spins, Unseen, Bet, Won, Hits, BiggestWin, LongestDry, Dry, DoubleGames,
//     DoubleGain; for the dealer's card any, then held high: i64 Won, Tie, Lost;
//     i64 UnknownPicks, CoinsIn, PaidOut; for lines 1 to 8: i64 Spins, Bet
//   now: i32 Credit, CoinsIn, PaidOut
//   u8 credit points (0..200), then each, oldest first: i32 Credit, CoinsIn, PaidOut
//   i64 ReturnStep, u8 return points (0..128), then each: i64 Bet, Won
//   u32 CRC-32 (IEEE, as zlib's) of every byte before it
//
// 339 bytes with no point; 12 more a credit point and 16 more a return point; 4787 at most.
#include <optional>
#include <string>

#include "common/Bytes.h"
#include "stats/Statistics.h"

constexpr uint16_t StatsFormatVersion = 1;

// No count of play comes near this; above it a stored count is taken for damage, and below it
// no count of a spin can overflow.
constexpr int64_t MostCount = int64_t{1} << 60;

// Bytes DecodeStats reads back as `stats` (this run's column aside) when StatsFault finds
// nothing, and refuses otherwise.
TBytes EncodeStats(const TStatistics& stats);
// The statistics the bytes hold, this run's column empty; nothing, with `fault` naming what is
// wrong, when they are not whole statistics of this version whose every figure agrees with the
// others as play leaves them. What it accepts encodes back to exactly the same bytes.
std::optional<TStatistics> DecodeStats(const TBytes& bytes, std::string& fault);

// What play never leaves in the stored part: the first figure out of its domain or at odds with
// the others, named with its value ("all time: Hits = 9, more than the 8 spins seen"), or nothing.
std::optional<std::string> StatsFault(const TStatistics& stats);
