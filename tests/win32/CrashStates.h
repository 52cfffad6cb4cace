#pragma once
// The states the crash campaign writes: state n is 96 bytes that all follow from n (its
// first four bytes hold n), so one look tells whether a file is exactly one of them.
#include <cstdint>
#include <optional>

#include "record/Blocks.h"

inline TStateBlocks CrashState(uint32_t n) {
    TStateBlocks blocks;
    uint64_t mix = n * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
    for (size_t i = 0; i < blocks.Data1.size() + blocks.Data2.size(); ++i) {
        mix ^= mix >> 29;
        mix *= 0xBF58476D1CE4E5B9ull;
        mix ^= mix >> 32;
        const uint8_t byte = i < 4 ? static_cast<uint8_t>(n >> (8 * i)) : static_cast<uint8_t>(mix);
        if (i < blocks.Data1.size())
            blocks.Data1[i] = byte;
        else
            blocks.Data2[i - blocks.Data1.size()] = byte;
    }
    return blocks;
}

// n when `bytes` is exactly state n, all 96 bytes and no more; nothing otherwise.
template <typename Bytes> std::optional<uint32_t> CrashStateNumber(const Bytes& bytes) {
    if (bytes.size() != 96) return std::nullopt;
    const uint32_t n = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                       uint32_t{bytes[3]} << 24;
    const TStateBlocks expected = CrashState(n);
    for (size_t i = 0; i < 96; ++i) {
        const uint8_t want = i < 36 ? expected.Data1[i] : expected.Data2[i - 36];
        if (bytes[i] != want) return std::nullopt;
    }
    return n;
}
