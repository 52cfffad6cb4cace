#pragma once
// The game's items in its window's system menu, named and keyed here without Win32 so that
// the help texts name them as the menu does; "Keys…" lists every key.
#include <string>
#include <vector>

#include "app/GameControls.h"
#include "app/Spoken.h"
#include "controls/Controls.h"

extern const char* const HowToPlayMenuText; // "How to &play…", UTF-8
extern const char* const HowToPlayTitle;    // "How to play"
extern const TShortcut HowToPlayKey;        // F1, wherever the focus is in the game's window
extern const char* const KeysMenuText;      // "&Keys…", UTF-8

// The game's items, in their order in the menu.
std::vector<std::string> SystemItemTexts();
// An item's text as read, without the mark of its access letter: "How to play…".
std::string WithoutMark(const std::string& text);
// An item's access letter, as a capital: 'P'.
char AccessLetter(const std::string& text);

// The items' keys, with what they do, in the menu's order.
std::vector<TKeyUse> SystemItemKeys();
// What "Keys…" shows: every button's key, then the items'.
std::string KeysHelpText(const TGameControls& controls);
