#pragma once
// "How to play…" in the main window's system menu, and its key F1: the rules, every key and
// where the money is kept, in a window of their own over the game's.
class TFormWindow;
class TGameWindow;

// The item shows the text for `form`, which outlives the window.
void AddHowToPlayItem(TFormWindow& window, const TGameWindow& form);
