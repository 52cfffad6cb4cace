#pragma once
// "About Tarvel…" in the main window's system menu, so the client area and its controls stay
// as they are. Choosing it shows the version and what each line setting gives back.
#include <windows.h>

#include <string>

class TFormWindow;

void AddAboutItem(TFormWindow& window);

// How the About text reaches the user: a message box, unless a test installs a recorder
// (under Xvfb nobody would close the box).
using TAboutBox = void (*)(HWND owner, const std::wstring& text, const std::wstring& title);
void SetAboutBox(TAboutBox box); // nullptr: the message box again
