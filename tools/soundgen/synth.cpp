#include "synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace soundgen {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Attack = 0.002;     // seconds: soft enough not to click, short enough to strike
constexpr double MaxRelease = 0.010; // seconds of the fade that ends every note

// White noise from a fixed seed, so that every run writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : State(seed ? seed : 1) {}
    double Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return static_cast<double>(State) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t State;
};

// The note's loudness at `t` seconds: a quarter-sine attack, an exponential decay, and a
// half-cosine release into silence at its end.
double Envelope(const Note& note, double t) {
    if (t < 0 || t >= note.Length) return 0;
    const double release = std::min(MaxRelease, note.Length / 3);
    double level = std::exp(-note.Decay * t);
    if (t < Attack) level *= std::sin(Pi / 2 * t / Attack);
    const double left = note.Length - t;
    if (left < release) level *= 0.5 - 0.5 * std::cos(Pi * left / release);
    return level;
}

void AddNote(const Note& note, int index, int rate, std::vector<double>& out) {
    const double nyquist = rate * 0.45; // overtones above this would fold back as noise
    const auto first = static_cast<std::size_t>(std::lround(note.Start * rate));
    const auto count = static_cast<std::size_t>(std::lround(note.Length * rate));
    Noise noise(0x9E3779B9u * static_cast<std::uint32_t>(index + 1));
    // The noise is smoothed by a one-pole low-pass, near the note's pitch: a thud stays low.
    const double cutoff = note.Pitch > 0 ? std::min(2 * note.Pitch, nyquist) : 3000;
    const double smooth = 1 - std::exp(-2 * Pi * cutoff / rate);
    const double partials[3] = {1, 0.5 * note.Bright, 0.3 * note.Bright};
    double phase = 0, filtered = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double glide = note.Glide > 0 ? note.Glide : note.Pitch;
        const double pitch =
            note.Pitch > 0 ? note.Pitch * std::pow(glide / note.Pitch, t / note.Length) : 0;
        double tone = 0;
        for (int k = 1; k <= 3; ++k)
            if (k * pitch < nyquist) tone += partials[k - 1] * std::sin(k * phase);
        phase = std::fmod(phase + 2 * Pi * pitch / rate, 2 * Pi);
        filtered += smooth * (noise.Next() - filtered);
        const double voice = (1 - note.Noise) * tone + note.Noise * 3 * filtered;
        out[first + i] += note.Level * Envelope(note, t) * voice;
    }
}

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

std::vector<double> Render(const Recipe& recipe, int rate) {
    std::vector<double> samples(static_cast<std::size_t>(std::lround(recipe.Length * rate)));
    for (std::size_t i = 0; i < recipe.Notes.size(); ++i)
        AddNote(recipe.Notes[i], static_cast<int>(i), rate, samples);
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    if (peak == 0) throw std::invalid_argument("a recipe without sound");
    for (double& s : samples) s *= recipe.Peak / peak;
    return samples;
}

std::vector<std::uint8_t> ToPcm8(const std::vector<double>& samples) {
    std::vector<std::uint8_t> pcm;
    pcm.reserve(samples.size());
    for (double s : samples)
        pcm.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(128 + 127 * s), 0L, 255L)));
    return pcm;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<std::uint8_t>& pcm, int rate) {
    const auto size = static_cast<std::uint32_t>(pcm.size());
    std::vector<std::uint8_t> out;
    out.reserve(44 + pcm.size() + 1);
    const auto tag = [&](const char* text) { out.insert(out.end(), text, text + 4); };
    tag("RIFF");
    Put(out, 36 + size + size % 2, 4);
    tag("WAVE");
    tag("fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate), 4); // bytes a second
    Put(out, 1, 2);                                // bytes a frame
    Put(out, 8, 2);                                // bits a sample
    tag("data");
    Put(out, size, 4);
    out.insert(out.end(), pcm.begin(), pcm.end());
    if (size % 2) out.push_back(0); // chunks are padded to an even length
    return out;
}

} // namespace soundgen
