#pragma once
// Keeps what the game asks to hear, instead of playing it.
#include <string>
#include <vector>

#include "sound/Sound.h"

class TRecordedSounds : public TSoundOut {
public:
    void Play(TSound sound) override {
        Played.push_back(sound);
        if (Log) Log->push_back("sound " + std::string(SoundName(sound)));
    }
    void Hush() override { ++Hushes; }
    std::vector<TSound> Played;
    int Hushes = 0;
    // Where each sound is noted too, among what else happened (a headless host's log).
    std::vector<std::string>* Log = nullptr;
};

// The sounds by name, a run of one repeated as NAME*count: "TICK*8 STOP1 TICK*9 STOP2".
inline std::string Heard(const std::vector<TSound>& sounds) {
    std::string text;
    for (size_t i = 0; i < sounds.size();) {
        size_t run = 1;
        while (i + run < sounds.size() && sounds[i + run] == sounds[i]) ++run;
        text += (text.empty() ? "" : " ") + std::string(SoundName(sounds[i]));
        if (run > 1) text += "*" + std::to_string(run);
        i += run;
    }
    return text;
}
