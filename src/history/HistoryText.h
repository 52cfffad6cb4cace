#pragma once
// The history as a player reads it: one line per game for the list and the clipboard, and a
// game's whole story for the detail. Plain text, CRLF between lines of the copied whole.
#include <array>
#include <string>

#include "history/History.h"

// "2026-12-14 18:03:12", or "time not known".
std::string TimeText(const TLocalTime& time);
// One line, beginning with the game's number: time, bet, the nine symbols row by row, the
// paying lines, the win, the double game, how it ended, the credit before and after, coins.
std::string GameLine(const TGameRecord& game);
// Every game, newest first, one line each, lines ended by CRLF; a note when there is none.
std::string HistoryText(const THistory& history);
// One game over several lines (CRLF): the reels as three rows, each paying line with its
// pay, every deal, the money.
std::string GameDetail(const TGameRecord& game);

// The list of games at a glance: one row a game under these headers, left to right, whose
// names a screen reader says before each cell.
constexpr int HistoryColumnCount = 6;
extern const std::array<const char*, HistoryColumnCount> HistoryColumns;
// "45", "2026-12-14 18:03:12", "8 lines x 2 = 16", "630", "Taken 2520 after 2 deals", "2797".
std::array<std::string, HistoryColumnCount> GameCells(const TGameRecord& game);
// The money since the newest game, which no game row holds yet: "Since game 45: coins in 100,
// paid out 143, credit now 0".
std::string SinceLastGame(const THistory& history);
