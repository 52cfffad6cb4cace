#pragma once
// A small synthesiser: a sound is a few notes, each a tone with a pitch that may glide, a
// little brightness from its overtones, some noise and a plucked envelope.
#include <cstdint>
#include <vector>

namespace soundgen {

struct Note {
    double Start = 0;  // seconds from the sound's start
    double Length = 0; // seconds, the last of them fading out
    double Pitch = 0;  // Hz at the start; 0 for noise alone
    double Glide = 0;  // Hz at the end; 0 keeps the pitch
    double Level = 1;  // loudness against the other notes of the sound
    double Bright = 0; // 0: a pure tone; towards 1 the 2nd and 3rd partials come up
    double Noise = 0;  // 0 to 1: the share of noise (a click, a thud, a card's rustle)
    double Decay = 8;  // per second: how fast the note dies away after its attack
};

struct Recipe {
    double Length = 0; // seconds
    double Peak = 0;   // the loudest sample, as a share of full scale
    std::vector<Note> Notes;
};

// The recipe rendered at `rate` and scaled so that its loudest sample is Peak: samples in
// -1..1, starting and ending at silence.
std::vector<double> Render(const Recipe& recipe, int rate);

// Samples in -1..1 as 8-bit unsigned PCM, 128 being silence.
std::vector<std::uint8_t> ToPcm8(const std::vector<double>& samples);

// A RIFF WAVE file: PCM, mono, 8 bits a sample.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::uint8_t>& pcm, int rate);

} // namespace soundgen
