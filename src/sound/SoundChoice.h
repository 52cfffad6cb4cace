#pragma once
// The player's choice of sound or quiet, kept per user across runs: the value "Sound" of the
// key HKEY_CURRENT_USER\Software\Tarvel, a REG_DWORD, 0 for quiet. It stands beside the state
// and is no part of it: the state's reads and writes never look at it, and it is read and
// written only here. Sound is on for a new player.
#include <string>

#include "sound/Sound.h"
#include "store/Storage.h"

extern const char* const SoundValue; // "Sound"

// Lets the game's sounds through to `out` while the player wants them.
class TSoundSwitch final : public TSoundOut {
public:
    TSoundSwitch(TSoundOut& out, TRegistry& registry) : FOut(out), FRegistry(registry) {}

    void Play(TSound sound) override {
        if (FOn) FOut.Play(sound);
    }
    void Hush() override { FOut.Hush(); }

    bool On() const { return FOn; }
    // Takes the stored choice. A value that is missing, unreadable or of another type leaves
    // the sound on: the choice is a comfort, never worth a word to the player.
    void Load();
    // The other choice, from now on and for later runs; what plays stops when it goes quiet.
    // A refused write keeps the choice for this run alone, without a word.
    void Toggle();

private:
    TSoundOut& FOut;
    TRegistry& FRegistry;
    bool FOn = true;
};

// What a screen reader says when the choice changes: "sound on", "sound off".
std::string SoundAnnouncement(bool on);
