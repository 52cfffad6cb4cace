#pragma once
// What the window's system menu item "About Tarvel…" shows: the version and what each line
// setting gives back in the long run, counted with the game's own pay code when asked.
#include <string>

extern const char* const ProgramVersion; // "1.0.0", as the version resource has it
// The version as the player sees it, in the caption and in About: "v. 1.00" for 1.0.0.
std::string ShownVersion();
extern const char* const AboutMenuText; // "About &Tarvel…", UTF-8, its access letter marked
extern const char* const AboutCaption;  // the message box's title

std::string AboutText();
