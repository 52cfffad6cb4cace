#pragma once
// Puts the sounds that play at once into one stream for the speaker, each starting at the
// sample of the stream that matches the moment the game asked for it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sound/Sound.h"

// A sound's samples as its WAVE resource holds them: 8-bit unsigned at SoundRate, 128 being
// silence. They are read in place, never copied.
struct TSamples {
    const uint8_t* Data = nullptr;
    size_t Count = 0;
};

// The samples of a RIFF WAVE file in memory: plain PCM, mono, 8 bits at SoundRate. Nothing for
// anything else (it would play at the wrong pitch or as noise), or for a file cut short.
std::optional<TSamples> WaveSamples(const uint8_t* bytes, size_t size);

class TMixer {
public:
    // Plays the samples from sample `at` of the stream on, or from the next one mixed if that
    // has passed. When they start they cut what their channel plays, and a reel's stop the
    // tick too.
    void Start(TSound sound, TSamples samples, uint64_t at);
    void Start(TSound sound, TSamples samples) { Start(sound, samples, FPosition); }
    void Hush();
    // A sound plays or waits for its sample.
    bool Playing() const;
    // The sample of the stream the next Mix begins with.
    uint64_t Position() const { return FPosition; }
    // The next `count` samples of all that plays, added up, as signed 16-bit; silence once
    // nothing plays.
    void Mix(int16_t* out, size_t count);

    // A sound at full swing comes out at three quarters of the 16-bit range, leaving room
    // for a second; louder sums are held at the range's ends.
    static constexpr int Gain = 192;
    // Sounds waiting for their sample at most; more (a stream that stopped moving) push out
    // the oldest.
    static constexpr size_t MostWaiting = 64;

private:
    struct TVoice {
        TSound Sound = TSound::Tick;
        TSamples Samples;
        uint64_t At = 0;
        size_t Done = 0; // samples played
    };
    void Begin(const TVoice& voice);

    std::array<TVoice, ChannelCount> FPlaying{}; // one a channel; played out when Done == Count
    std::vector<TVoice> FWaiting;                // by their sample, in the order they came
    uint64_t FPosition = 0;
};

// Turns the moment a sound is asked for, on a clock of the game's, into the sample of the
// stream it starts at: sounds asked for 20 ms apart start 20 ms apart, however unevenly the
// device takes its buffers. Each is heard about `lead` samples after it was asked for, the
// length of the stream's queued buffers. A sound that would fall before the mixer's position
// or more than two leads after it (the thread that mixes was held up, the clocks drifted)
// starts the count afresh, a lead after the position.
class TSchedule {
public:
    TSchedule(long long ticksPerSecond, uint64_t lead)
        : FTicksPerSecond(ticksPerSecond), FLead(lead) {}
    // The sample for a sound asked for at `time`, with the mixer at `position`.
    uint64_t SampleOf(long long time, uint64_t position);
    // A new stream: the next sound starts the count.
    void Restart() { FAnchored = false; }

private:
    const long long FTicksPerSecond;
    const uint64_t FLead;
    bool FAnchored = false;
    long long FTime = 0; // a moment, and the sample it was given
    uint64_t FSample = 0;
};
