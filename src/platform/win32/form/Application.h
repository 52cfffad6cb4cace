#pragma once
// The program's run: one form in one window, until the user closes it.
#include <windows.h>

#include <functional>

#include "controls/Controls.h"
#include "platform/win32/form/Pause.h"

class TFormWindow;

// Creates the form's window and child controls, runs OnCreate while the window is still
// hidden, shows the window centred and handles its messages until it is closed; then runs
// OnDestroy (the window is gone by then) and returns the exit code. An error escaping an event
// is shown and the run goes on; one that keeps the window from being made is shown too, and
// the result is 1. `furnish`, when given, adds to the window once it exists, before OnCreate.
// The window's animations keep time on `pace`.
int RunApplication(TForm& form, HINSTANCE instance, int showCommand = SW_SHOWNORMAL,
                   const std::function<void(TFormWindow&)>& furnish = {},
                   TPaceClock& pace = SystemPaceClock());

// Hands one message to the window through the same steps as the program's loop: the keyboard
// step first, then translation and dispatch.
void DeliverMessage(TFormWindow& window, MSG& message);

// Delivers every message waiting in the thread's queue, then returns (tests, modal waits).
// A WM_QUIT found on the way is put back for the loop that owns it.
void ProcessPendingMessages(TFormWindow& window);
