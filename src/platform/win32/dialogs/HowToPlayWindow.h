#pragma once
// "How to play": a long text in a window of its own over the game's, built of the system's
// standard controls so that a screen reader reads it line by line: a label that names it, the
// text read-only, and Close. The window is as wide as a comfortable line of the text and as
// tall as all of it, as far as the screen allows (beyond that the text scrolls), and it scales
// with the monitor's pixels per inch. Esc, Enter and Close close it.
#include <windows.h>

#include <string>

// Control ids, for whoever drives the window as a user would (tests, automation).
constexpr int HowToPlayTextId = 100;  // the text, read-only; "Close" is IDCANCEL, as Esc is
constexpr int HowToPlayLabelId = 101; // names the text

// Shows UTF-8 `text`, its lines ended by "\n", under `title` in a modal window owned by
// `owner`, and returns once the user has closed it (or the thread's loop was told to quit).
// Throws std::runtime_error when it cannot be made.
void ShowHowToPlayWindow(HWND owner, const std::string& title, const std::string& text);
