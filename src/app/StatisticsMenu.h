#pragma once
// "Statistics…" in the main window's system menu, and its key: how the machine has treated the
// player, in a window of its own over the game's.
#include "controls/Controls.h"
#include "stats/Statistics.h"

class TFormWindow;

extern const char* const StatisticsMenuText; // "Stat&istics…", UTF-8
extern const TShortcut StatisticsKey;        // I, wherever the focus is in the game's window

// The item shows `stats` as they stand when chosen; `stats` outlive the window.
void AddStatisticsItem(TFormWindow& window, const TStatistics& stats);
