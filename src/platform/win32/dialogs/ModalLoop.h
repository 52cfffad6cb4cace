#pragma once
// The loop of a window of ours that is modal to the game's: the game's window waits, disabled,
// while this one takes the thread's messages.
#include <windows.h>

#include <functional>

// Handles the thread's messages until `done` holds, handing each first to `own` (the window's
// keys of its own, the dialog manager), which answers true when it took it. A WM_QUIT ends the
// loop too and is put back for the loop that owns it.
void RunModalLoop(HWND window, const bool& done, const std::function<bool(MSG&)>& own);

// What drives such a window from inside its loop, as a user would (tests): called with the
// window whenever the loop has handled everything that came and is about to wait for more,
// so each step sees every effect of the one before. None (an empty function) in the game.
void SetModalIdleStep(std::function<void(HWND window)> step);
