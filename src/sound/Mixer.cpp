/*
 * Mixes the game's sounds into one 16-bit stream and works out the sample at which each begins.
 * Start queues a voice by its start sample; Mix advances one sample at a time, moves due voices
 * into their channels and adds the channels up. TSchedule supplies the start sample from a clock
 * time and the mixer's position.
 */
#include "sound/Mixer.h"

#include <algorithm>
#include <cstring>

namespace {
uint32_t Le(const uint8_t* at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}
} // namespace

std::optional<TSamples> WaveSamples(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;
    bool formatRight = false;
    // Chunk by chunk, each padded to an even length; the sizes are checked before any use.
    for (size_t at = 12; size - at >= 8;) {
        const uint32_t length = Le(bytes + at + 4, 4);
        const uint8_t* body = bytes + at + 8;
        // Comparing with what remains, rather than adding to `at`, keeps a huge length from
        // overflowing.
        if (length > size - at - 8) return std::nullopt;
        if (std::memcmp(bytes + at, "fmt ", 4) == 0) {
            formatRight = length >= 16 && Le(body, 2) == 1 && Le(body + 2, 2) == 1 &&
                          Le(body + 4, 4) == static_cast<uint32_t>(SoundRate) &&
                          Le(body + 14, 2) == 8;
        } else if (std::memcmp(bytes + at, "data", 4) == 0) {
            if (!formatRight) return std::nullopt;
            // The result points into the caller's bytes, which must outlive any voice playing
            // them.
            return TSamples{body, length};
        }
        // A 5-byte chunk advances 8 + 5 + 1 = 14. If the pad byte is absent, `at` passes the end
        // and the next line returns before `size - at` can wrap.
        at += 8 + size_t{length} + length % 2;
        if (at > size) return std::nullopt;
    }
    return std::nullopt;
}

void TMixer::Start(TSound sound, TSamples samples, uint64_t at) {
    if (FWaiting.size() >= MostWaiting) FWaiting.erase(FWaiting.begin());
    const TVoice voice{sound, samples, std::max(at, FPosition), 0};
    // Equal start samples keep their order of arrival, so on a shared channel the later request
    // wins.
    const auto later = std::upper_bound(FWaiting.begin(), FWaiting.end(), voice.At,
                                        [](uint64_t at, const TVoice& v) { return at < v.At; });
    FWaiting.insert(later, voice);
}

void TMixer::Begin(const TVoice& voice) {
    FPlaying[static_cast<size_t>(ChannelOf(voice.Sound))] = voice;
    // An empty voice has Done equal to Count, which Mix treats as silence.
    if (CutsTick(voice.Sound)) FPlaying[static_cast<size_t>(TChannel::Tick)] = {};
}

void TMixer::Hush() {
    FPlaying = {};
    FWaiting.clear();
}

bool TMixer::Playing() const {
    return !FWaiting.empty() ||
           std::any_of(FPlaying.begin(), FPlaying.end(),
                       [](const TVoice& voice) { return voice.Done < voice.Samples.Count; });
}

void TMixer::Mix(int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i, ++FPosition) {
        size_t begun = 0;
        while (begun < FWaiting.size() && FWaiting[begun].At <= FPosition) Begin(FWaiting[begun++]);
        // Erased only after the loop, since Begin is handed references into this vector.
        FWaiting.erase(FWaiting.begin(), FWaiting.begin() + static_cast<std::ptrdiff_t>(begun));
        int sum = 0;
        // A byte of 255 gives 127 * 192 = 24384; two such voices sum to 48768 and are held at
        // 32767.
        for (TVoice& voice : FPlaying)
            if (voice.Done < voice.Samples.Count)
                sum += (voice.Samples.Data[voice.Done++] - 128) * Gain;
        out[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
    }
}

uint64_t TSchedule::SampleOf(long long time, uint64_t position) {
    if (FAnchored && time >= FTime) {
        // In whole seconds and the rest, so that no product overflows.
        const auto ticks = static_cast<unsigned long long>(time - FTime);
        const auto perSecond = static_cast<unsigned long long>(FTicksPerSecond);
        const uint64_t sample =
            FSample + ticks / perSecond * SoundRate + ticks % perSecond * SoundRate / perSecond;
        // The mixer fills the device's buffers as they come back, sometimes several at once:
        // its position runs up to a lead ahead of the even count, and as far behind.
        if (sample >= position && sample <= position + 2 * FLead) return sample;
    }
    FAnchored = true;
    FTime = time;
    // One lead ahead is the middle of the accepted window, leaving equal room for drift either
    // way.
    FSample = position + FLead;
    return FSample;
}
