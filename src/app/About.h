#pragma once
// What the window's system menu item "About Tarvel…" shows: the version and what each line
// setting gives back in the long run, counted with the game's own pay code when asked.
#include <string>

extern const char* const ProgramVersion; // "1.0.0"
extern const char* const AboutMenuText;  // "About Tarvel…", UTF-8
extern const char* const AboutCaption;   // the message box's title

std::string AboutText();
