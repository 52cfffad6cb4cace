#pragma once
// "Sound" in the main window's system menu, checked while the machine makes its sounds, and
// its key: either switches every sound on or off, for this run and the next.
#include "controls/Controls.h"
#include "sound/SoundChoice.h"

class TFormWindow;

extern const char* const SoundMenuText; // "S&ound"
extern const TShortcut SoundKey;        // M, wherever the focus is in the game's window

// The item shows and switches `sounds`, which outlives the window; a screen reader hears the
// new choice.
void AddSoundItem(TFormWindow& window, TSoundSwitch& sounds);
