#pragma once
// "Game history…" in the main window's system menu, and its key: the last games, in a window
// of their own over the game's.
#include "controls/Controls.h"
#include "history/History.h"

class TFormWindow;

extern const char* const HistoryMenuText; // "Game &history…", UTF-8
extern const TShortcut HistoryKey;        // H, wherever the focus is in the game's window

// The item shows `history` as it stands when chosen; `history` outlives the window.
void AddHistoryItem(TFormWindow& window, const THistory& history);
