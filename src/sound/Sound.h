#pragma once
// The machine's sounds: what each event of play asks for, and how sounds that overlap share
// the speaker. Which sound an event makes is a rule of the game, natively tested; playing it
// is the platform's.
#include <array>
#include <cstdint>

#include "machine/MachineState.h"
#include "machine/Spin.h"

enum class TSound : uint8_t {
    Tick,  // a step of the turning reels
    Stop1, // reel 1, 2 or 3 comes to rest
    Stop2,
    Stop3,
    Coin,
    WinSmall, // a spin's win, by its best line (WinSound)
    WinBig,
    WinTop,
    Deal,
    PickWon,
    PickTie,
    PickLost,
    Cap, // a won pick reaches the most the stake may grow to
    PayOut,
};
constexpr int SoundCount = 14;
// Every sound, in the order above.
extern const std::array<TSound, SoundCount> AllSounds;

// The name of the sound's WAVE resource, and of its file in resources/sounds.
const char* SoundName(TSound sound);

// The rate of every sound's samples (mono, 8 bits each) and of the stream the speaker is
// fed. The machine's sounds have little above 5 kHz, and the program stays small.
constexpr int SoundRate = 11025;

// Sounds that overlap are added up, except on one channel, where a new sound cuts the one
// playing: each tick the last, a reel's stop the reel before it, a deal or a pick the win
// still ringing. A stop also cuts the tick, so the reel is heard to come to rest.
enum class TChannel : uint8_t { Tick, Reel, Coin, Game };
constexpr int ChannelCount = 4;
TChannel ChannelOf(TSound sound);
bool CutsTick(TSound sound);

// The sound of step `step` (1 to steps[2]) of a spin: the stop of a reel that takes its last
// step then, else the tick.
TSound StepSound(const TReelSteps& steps, int32_t step);

// A spin's win by its best played line: the top prize, three JP; a big win from 80, three
// sevens alike and the pairs with JP from BAR up; a small win below.
constexpr int32_t BigLinePay = 80;
TSound WinSound(const TArray1<int32_t, 3>& stops, int32_t lines);

// Where the game's sounds go. The window's is the speaker; the tests' records what was asked.
class TSoundOut {
public:
    virtual ~TSoundOut() = default;
    // Starts the sound and returns at once: the game never waits for the speaker.
    virtual void Play(TSound sound) = 0;
    // Ends whatever plays now.
    virtual void Hush() = 0;
};

// A sound output that plays nothing: for a form built without a speaker.
TSoundOut& NoSound();
