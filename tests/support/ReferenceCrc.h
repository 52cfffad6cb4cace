#pragma once
// CRC-32 bit by bit, as the polynomial is defined (IEEE, as zlib's): the oracle the tests hold
// the history file's own table-driven checksum against, and how they seal changed bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

inline uint32_t ReferenceCrc32(const uint8_t* bytes, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// The last four bytes made the checksum of those before them, little-endian.
inline void Reseal(std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) return;
    const size_t end = bytes.size() - 4;
    const uint32_t crc = ReferenceCrc32(bytes.data(), end);
    for (size_t i = 0; i < 4; ++i) bytes[end + i] = static_cast<uint8_t>(crc >> (8 * i));
}
