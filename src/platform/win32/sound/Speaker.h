#pragma once
// The game's sounds through the system's wave output. The game's thread only leaves a note of
// the sound; a thread of the speaker's own loads winmm.dll from the system folder, opens the
// device, mixes and feeds it, so a spin's pace and a press's answer never wait on the sound.
// Without a device, or when one refuses, the sounds are dropped without a word.
#include <windows.h>

#include <memory>

#include "platform/win32/base/KernelHandles.h"
#include "sound/Sound.h"

class TSpeaker final : public TSoundOut {
public:
    // The sounds are the WAVE resources of `module`, named by SoundName. Nothing is loaded,
    // and no thread started, before the first sound.
    explicit TSpeaker(HMODULE module) : FModule(module) {}
    // Ends the speaker's thread, which closes the device; a thread that a driver holds past
    // a short wait is left to end with the process.
    ~TSpeaker() override;
    TSpeaker(const TSpeaker&) = delete;
    TSpeaker& operator=(const TSpeaker&) = delete;

    void Play(TSound sound) override;
    void Hush() override;

    // What the game's thread and the speaker's share, in TSpeaker.cpp.
    struct TShared;

private:
    // False when the thread could not be started: then nothing plays.
    bool Started();

    HMODULE FModule;
    std::shared_ptr<TShared> FShared;
    TKernelHandle FThread;
    bool FBroken = false;
};
