#pragma once
// "Statistics": how the machine has treated the player, in a window of its own over the
// game's, built like the game history's of the system's standard controls. At the left a list
// of every figure, one a row, in the columns this run and all time; at the right two pictures,
// the credit over the last spins and the return so far against the spins played with the
// usual range of players' returns, each read by a screen reader as one sentence (its text);
// Copy and Close. The list is as tall as its rows and as wide as its columns, so no figure
// scrolls; the pictures take the room beside it. Ctrl+C anywhere in it copies every figure and
// both sentences as text. Everything shown is worked out once, as the window opens.
#include <windows.h>

#include "stats/Statistics.h"

extern const char* const StatisticsTitle; // "Statistics"

// Control ids, for whoever drives the window as a user would (tests, automation).
constexpr int StatsListId = 100;   // the figures: name, this run, all time (a list view)
constexpr int StatsCreditId = 101; // the credit's picture: a static whose text is its sentence
constexpr int StatsReturnId = 102; // the return's picture, the same way
constexpr int StatsCopyId = 103;   // "Copy"; "Close" is IDCANCEL, as Esc is

// The number of points the usual range is worked out at for the return's picture (each a
// band's computation: some milliseconds).
constexpr int StatsBandPoints = 16;

// Shows `stats` in a modal window owned by `owner` and returns once the user has closed it
// (or the thread's loop was told to quit). Throws std::runtime_error when it cannot be made.
void ShowStatisticsWindow(HWND owner, const TStatistics& stats);
