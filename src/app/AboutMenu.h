#pragma once
// "About Tarvel…" in the main window's system menu, so the client area and its controls stay
// as they are. Choosing it shows the version and what each line setting gives back.
#include <windows.h>

#include <string>

#include "app/SystemItems.h"

class TFormWindow;
class TGameWindow;
class TSoundSwitch;
struct THistory;
struct TStatistics;

// The program's items, in their order: "How to play…", "About Tarvel…", "Game history…",
// "Statistics…", "Sound", "Keys…" (SystemItemTexts), each with an access letter that none of
// the system's own items beside them has.
void AddSystemItems(TFormWindow& window, const TGameWindow& form, const THistory& history,
                    const TStatistics& stats, TSoundSwitch& sounds);

void AddAboutItem(TFormWindow& window);
// "Keys…": the key of every button, for a player who does not use the mouse (KeysHelpText).
void AddKeysItem(TFormWindow& window, const TGameWindow& form);

// How the About and Keys texts reach the user: a message box, unless a test installs a recorder
// (under Xvfb nobody would close the box).
using TAboutBox = void (*)(HWND owner, const std::wstring& text, const std::wstring& title);
void SetAboutBox(TAboutBox box); // nullptr: the message box again
