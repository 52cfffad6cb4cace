// The recipes. Notes stay between about 150 Hz and 1.8 kHz, with few overtones and soft
// attacks: the sounds repeat all evening and must not grow shrill. The wins rise in length
// and in the height of their last chord with their size; a lost pick falls.
#include "sounds.h"

#include <stdexcept>

namespace soundgen {

namespace {

// Equal-tempered pitches, Hz.
constexpr double A3 = 220.00, C4 = 261.63, E4 = 329.63, C5 = 523.25, D5 = 587.33, E5 = 659.26,
                 Fs5 = 739.99, G5 = 783.99, A5 = 880.00, B5 = 987.77, C6 = 1046.50, D6 = 1174.66,
                 E6 = 1318.51, A6 = 1760.00;

// A chime: a struck tone with some brightness that rings for `length`.
Note Chime(double start, double length, double pitch, double level = 1, double decay = 10) {
    return {start, length, pitch, 0, level, 0.35, 0, decay};
}

// A reel coming to rest: a low thud gliding down under the click of the catch. The later the
// reel, the higher, so the three stops read as one falling into place after another.
Recipe Stop(int reel) {
    const double pitch = 120 + 25 * reel;
    return {
        0.11,
        0.55,
        {{0, 0.10, pitch, pitch * 0.75, 1, 0.4, 0.25, 35}, {0, 0.012, 1200, 0, 0.5, 0, 0.7, 300}}};
}

// A run of chimes `gap` seconds apart, each `length` long.
void Run(Recipe& recipe, double start, double gap, double length,
         std::initializer_list<double> pitches) {
    for (double pitch : pitches) {
        recipe.Notes.push_back(Chime(start, length, pitch));
        start += gap;
    }
}

// A chord of chimes that rings out.
void Chord(Recipe& recipe, double start, double length, double decay,
           std::initializer_list<double> pitches) {
    for (double pitch : pitches) recipe.Notes.push_back(Chime(start, length, pitch, 0.6, decay));
}

} // namespace

Recipe RecipeOf(TSound sound) {
    Recipe r;
    switch (sound) {
    case TSound::Tick: // soft: it comes at every step, fifty a second
        return {0.007, 0.16, {{0, 0.006, 1500, 0, 1, 0, 0.6, 600}}};
    case TSound::Stop1:
        return Stop(1);
    case TSound::Stop2:
        return Stop(2);
    case TSound::Stop3:
        return Stop(3);
    case TSound::Coin:
        return {0.26, 0.45, {Chime(0, 0.09, E6, 1, 30), Chime(0.06, 0.2, A6, 0.8, 18)}};
    case TSound::WinSmall:
        r = {0.36, 0.6, {}};
        Run(r, 0, 0.1, 0.14, {C5, E5});
        r.Notes.push_back(Chime(0.2, 0.16, G5));
        return r;
    case TSound::WinBig:
        r = {0.7, 0.7, {}};
        Run(r, 0, 0.08, 0.12, {C5, E5, G5, C6});
        Chord(r, 0.34, 0.36, 5, {C5, E5, G5, C6});
        return r;
    case TSound::WinTop:
        r = {1.0, 0.75, {}};
        Run(r, 0, 0.07, 0.1, {C5, E5, G5, C6});
        Run(r, 0.28, 0.07, 0.1, {D5, Fs5, A5, D6});
        Chord(r, 0.56, 0.44, 3, {C5, E5, G5, C6, E6});
        return r;
    case TSound::Deal: // a card's rustle on the cloth
        return {0.09, 0.4, {{0, 0.08, 0, 0, 1, 0, 1, 25}, {0, 0.01, 900, 0, 0.4, 0, 0.5, 200}}};
    case TSound::PickWon:
        return {0.3, 0.55, {Chime(0, 0.12, G5), Chime(0.1, 0.2, C6)}};
    case TSound::PickTie:
        return {0.24, 0.45, {Chime(0, 0.1, A5), Chime(0.12, 0.12, A5, 0.8)}};
    case TSound::PickLost:
        return {0.42, 0.45, {{0, 0.2, E4, C4, 1, 0.5, 0, 4}, {0.18, 0.24, C4, A3, 1, 0.5, 0, 4}}};
    case TSound::Cap:
        r = {0.5, 0.7, {}};
        Chord(r, 0, 0.12, 10, {G5, C6});
        Chord(r, 0.14, 0.36, 4, {C5, E5, G5, C6});
        return r;
    case TSound::PayOut: // coins running out of the hopper
        r = {0.45, 0.5, {}};
        for (int i = 0; i < 6; ++i)
            r.Notes.push_back(Chime(0.06 * i, i < 5 ? 0.07 : 0.12, i % 2 ? B5 : E6, 1, 35));
        return r;
    }
    throw std::invalid_argument("no recipe for a sound");
}

std::vector<std::uint8_t> RenderWav(TSound sound) {
    return EncodeWav(ToPcm8(Render(RecipeOf(sound), SoundRate)), SoundRate);
}

} // namespace soundgen
