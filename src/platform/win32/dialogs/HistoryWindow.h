#pragma once
// "Game history": the last games in a window of their own, built of the system's standard
// controls so that screen readers read every line. Above, the money since the newest game; a
// list of one row per game, newest first, in columns whose headers a screen reader names with
// each cell; the whole story of the selected game below it; Copy and Close. The window is made
// as wide as the columns need and as tall as the longest story, as far as the screen allows.
// Ctrl+C anywhere in it copies every game, one line each, except from a selection in the
// story, which copies as usual.
#include <windows.h>

#include <string>

#include "history/History.h"
#include "platform/win32/dialogs/DialogParts.h" // CopyText, which the history's Copy uses

extern const char* const HistoryTitle; // "Game history"

// Control ids, for whoever drives the window as a user would (tests, automation).
constexpr int HistoryListId = 100;   // the games, newest first: a report-style list view
constexpr int HistoryDetailId = 101; // the selected game, read-only
constexpr int HistoryCopyId = 102;   // "Copy"; "Close" is IDCANCEL, as Esc is
constexpr int HistorySinceId = 103;  // the money since the newest game

// Shows `history` in a modal window owned by `owner` and returns once the user has closed it
// (or the thread's loop was told to quit). Throws std::runtime_error when it cannot be made.
void ShowHistoryWindow(HWND owner, const THistory& history);
