// Checks the sounds through their WAV bytes, read here independently of the writer.
#include "sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a little-endian number by going from its last byte down to its first: the bytes 24 01
// (hex) give 0x01, then 0x0124. The checked at() throws past the end, so a truncated file fails
// the test.
std::uint32_t Le(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | b.at(at + static_cast<std::size_t>(i));
    return v;
}

// Unlike Le, this does not check bounds: four bytes must exist from `at` on.
std::string Tag(const Bytes& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

struct Wave {
    std::uint32_t Format = 0, Channels = 0, Rate = 0, ByteRate = 0, Align = 0, Bits = 0;
    Bytes Samples;
    // Dividing the byte count by the rate gives seconds only because a sample is one byte and
    // there is one channel.
    double Seconds() const { return static_cast<double>(Samples.size()) / Rate; }
};

// Walks the chunks after "WAVE" as any reader must: "fmt " and "data", each padded to even.
Wave Decode(const Bytes& b) {
    Wave w;
    EXPECT_EQ(Tag(b, 0), "RIFF");
    // The RIFF size leaves out its own eight-byte header but includes the pad byte: 77 samples
    // make a file of 44 + 77 + 1 = 122 bytes and a size of 114.
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8) << "RIFF size";
    EXPECT_EQ(Tag(b, 8), "WAVE");
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string tag = Tag(b, at);
        const std::uint32_t size = Le(b, at + 4, 4);
        if (tag == "fmt ") {
            EXPECT_EQ(size, 16u) << "a plain PCM format chunk";
            w.Format = Le(b, at + 8, 2);
            w.Channels = Le(b, at + 10, 2);
            w.Rate = Le(b, at + 12, 4);
            w.ByteRate = Le(b, at + 16, 4);
            w.Align = Le(b, at + 20, 2);
            w.Bits = Le(b, at + 22, 2);
        } else if (tag == "data") {
            w.Samples.assign(b.begin() + static_cast<std::ptrdiff_t>(at + 8),
                             b.begin() + static_cast<std::ptrdiff_t>(at + 8 + size));
        }
        // The stored size excludes the chunk's header and padding, so both are added here. From
        // 12, a 16-byte format chunk leads to 36, where the data header stands, with its samples
        // from 44.
        at += 8 + size + size % 2;
    }
    return w;
}

// Renders and decodes the sounds once, on the first call, so a failed expectation in Decode is
// reported under whichever test came first. The lookup uses the enum's value as an index, so
// AllSounds must list the sounds in enum order, starting from zero.
const Wave& Decoded(TSound sound) {
    static std::vector<Wave> waves;
    if (waves.empty())
        for (TSound s : AllSounds) waves.push_back(Decode(soundgen::RenderWav(s)));
    return waves.at(static_cast<std::size_t>(sound));
}

class EverySound : public testing::TestWithParam<TSound> {};

// Underscores are dropped because GoogleTest advises against them in test names. The names must
// still differ without them, as duplicates are refused.
std::string Name(const testing::TestParamInfo<TSound>& info) {
    std::string name;
    for (char c : std::string(SoundName(info.param)))
        if (c != '_') name += c;
    return name;
}

TEST_P(EverySound, EqualsTheCommittedFile) {
    const std::string path = std::string(SOUNDGEN_DIR) + "/" + SoundName(GetParam()) + ".wav";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "missing " << path;
    const Bytes committed{std::istreambuf_iterator<char>(file), {}};
    // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes. An exact match is
    // possible because the synthesiser's noise starts from fixed seeds.
    EXPECT_TRUE(committed == soundgen::RenderWav(GetParam()))
        << path << " is stale: rebuild the `sounds` target and commit the result";
}

TEST_P(EverySound, IsMonoEightBitPcmAtTheGamesRate) {
    const Wave& w = Decoded(GetParam());
    EXPECT_EQ(w.Format, 1u) << "PCM";
    EXPECT_EQ(w.Channels, 1u);
    EXPECT_EQ(w.Rate, static_cast<std::uint32_t>(SoundRate));
    EXPECT_EQ(w.ByteRate, static_cast<std::uint32_t>(SoundRate));
    EXPECT_EQ(w.Align, 1u);
    EXPECT_EQ(w.Bits, 8u);
    EXPECT_FALSE(w.Samples.empty()) << "no data chunk";
}

// Silence is 128. A sound that starts or ends away from it clicks; one that touches 0 or 255
// was clipped; one that never goes far from it cannot be heard.
TEST_P(EverySound, StartsAndEndsInSilenceAndNeverClips) {
    const Bytes& s = Decoded(GetParam()).Samples;
    // Stops the test here, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.front(), 128);
    EXPECT_EQ(s.back(), 128);
    const auto [low, high] = std::minmax_element(s.begin(), s.end());
    EXPECT_GT(*low, 0) << "clipped below";
    EXPECT_LT(*high, 255) << "clipped above";
    // The larger distance from 128 on either side. A recipe's Peak sets it: 0.75 gives about 95,
    // and the tick's 0.16 about 20, both within the bounds below.
    const int swing = std::max(128 - *low, *high - 128);
    EXPECT_LE(swing, 102) << "louder than 80 % of full scale leaves no room to mix";
    EXPECT_GE(swing, 16) << "too quiet to hear";
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, testing::ValuesIn(AllSounds), Name);

struct Length {
    TSound Sound;
    double Min, Max; // seconds
};

class SoundLength : public testing::TestWithParam<Length> {};

// The tick is over before the next step of the reels, 20 ms on; the stops before the next
// reel's, at least ten steps later. Nothing rings on for long.
TEST_P(SoundLength, IsWithinItsBounds) {
    const Length& l = GetParam();
    const double seconds = Decoded(l.Sound).Seconds();
    EXPECT_GE(seconds, l.Min) << SoundName(l.Sound);
    EXPECT_LE(seconds, l.Max) << SoundName(l.Sound);
}

// This table is kept by hand, so a new sound has no length check until it gets a row. Both bounds
// are inclusive.
INSTANTIATE_TEST_SUITE_P(Sounds, SoundLength,
                         testing::ValuesIn(std::vector<Length>{{TSound::Tick, 0.002, 0.015},
                                                               {TSound::Stop1, 0.05, 0.2},
                                                               {TSound::Stop2, 0.05, 0.2},
                                                               {TSound::Stop3, 0.05, 0.2},
                                                               {TSound::Coin, 0.1, 0.4},
                                                               {TSound::WinSmall, 0.2, 0.5},
                                                               {TSound::WinBig, 0.5, 0.9},
                                                               {TSound::WinTop, 0.9, 1.5},
                                                               {TSound::Deal, 0.05, 0.2},
                                                               {TSound::PickWon, 0.15, 0.5},
                                                               {TSound::PickTie, 0.15, 0.5},
                                                               {TSound::PickLost, 0.2, 0.6},
                                                               {TSound::Cap, 0.3, 0.8},
                                                               {TSound::PayOut, 0.3, 0.8}}));

TEST(Sounds, AWinSoundsLongerTheBiggerItIs) {
    EXPECT_LT(Decoded(TSound::WinSmall).Seconds(), Decoded(TSound::WinBig).Seconds());
    EXPECT_LT(Decoded(TSound::WinBig).Seconds(), Decoded(TSound::WinTop).Seconds());
}

TEST(Sounds, EachDiffersFromEveryOther) {
    for (TSound a : AllSounds)
        for (TSound b : AllSounds)
            if (a != b) {
                // Only samples are compared, as the headers may well be equal. The three stops
                // have the same length and differ just in pitch.
                EXPECT_NE(Decoded(a).Samples, Decoded(b).Samples)
                    << SoundName(a) << " and " << SoundName(b);
            }
}

// They are built into the program, which must stay small.
TEST(Sounds, AllTogetherTakeUnder60000Bytes) {
    // Counts whole files, headers and padding included. The recipes last 4.657 seconds together at
    // one byte a sample, so raising SoundRate or lengthening a recipe uses up this limit directly.
    std::size_t bytes = 0;
    for (TSound s : AllSounds) bytes += soundgen::RenderWav(s).size();
    EXPECT_LT(bytes, 60000u);
}

} // namespace
