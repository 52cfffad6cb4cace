/*
 * Turns pictures into the bytes of an icon file, with its own PNG writer for the large ones. For a
 * PNG, the rows are filtered, the result is deflated and wrapped as a zlib stream, and that goes
 * out in checksummed chunks; smaller pictures become plain bitmaps. The images are encoded before
 * the icon's directory is written, since each entry holds its image's length and offset. Icon and
 * bitmap fields are little-endian, PNG and zlib fields big-endian, so the two families of Put
 * helpers must not be mixed.
 */
#include "ico.h"

#include <array>
#include <cstdlib>
#include <string>

namespace icongen {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first; bits above the sixteenth are dropped.
void Put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void PutBigEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Bits in the order deflate packs them: the first bit in the lowest place of a byte.
class TBitWriter {
public:
    // A count of 0 writes nothing, which the length and distance codes without extra bits rely on.
    void Bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    // A Huffman code goes out from its highest bit down.
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    Bytes Finish() {
        // A byte begun but not filled goes out with zeros in its high places.
        if (Used) Out.push_back(Current);
        return Out;
    }

private:
    void Bit(std::uint32_t bit) {
        Current = static_cast<std::uint8_t>(Current | bit << Used);
        if (++Used == 8) {
            Out.push_back(Current);
            Current = 0;
            Used = 0;
        }
    }
    Bytes Out;
    std::uint8_t Current = 0;
    int Used = 0;
};

// A literal or length symbol in the fixed code of deflate.
void FixedSymbol(TBitWriter& bits, int symbol) {
    // The four ranges have codes of different lengths: 65 goes out as 0x71 in 8 bits, 256 as 0 in
    // 7 bits, 285 as 0xC5 in 8 bits.
    if (symbol < 144)
        bits.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.Code(symbol - 256, 7);
    else
        bits.Code(0xC0 + symbol - 280, 8);
}

// Symbol 257 + i stands for LengthBase[i] plus a number held in LengthExtra[i] further bits. 258
// has an entry of its own without extra bits. The distance tables pair up the same way.
constexpr std::array<int, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                            15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The index of the last base not above `value`.
template <size_t N> int Slot(const std::array<int, N>& bases, int value) {
    // `value` must be at least the first base; below it the slot would still be 0 and the caller's
    // difference negative.
    int slot = 0;
    while (slot + 1 < static_cast<int>(N) && bases[static_cast<size_t>(slot + 1)] <= value) ++slot;
    return slot;
}

// Length 20 at distance 100, for example: slot 12 (base 19) gives symbol 269 and the value 1 in 2
// extra bits, then slot 13 (base 97) gives distance code 13 and the value 3 in 5 extra bits.
void Match(TBitWriter& bits, int length, int distance) {
    const int l = Slot(LengthBase, length), d = Slot(DistanceBase, distance);
    FixedSymbol(bits, 257 + l);
    bits.Bits(static_cast<std::uint32_t>(length - LengthBase[static_cast<size_t>(l)]),
              LengthExtra[static_cast<size_t>(l)]);
    bits.Code(static_cast<std::uint32_t>(d), 5);
    bits.Bits(static_cast<std::uint32_t>(distance - DistanceBase[static_cast<size_t>(d)]),
              DistanceExtra[static_cast<size_t>(d)]);
}

// One final block of fixed codes; each position takes the longest earlier match among the
// last few that began with the same three bytes.
Bytes Deflate(const Bytes& data) {
    // Window and MaxMatch are the farthest and longest match deflate can express; Tries bounds the
    // time spent at each position.
    constexpr int Window = 32768, MaxMatch = 258, Tries = 64;
    TBitWriter bits;
    bits.Bits(1, 1); // the final block
    bits.Bits(1, 2); // fixed codes
    // `head` holds the latest position for each hash and `previous` links a position to the one
    // before it with the same hash; -1 ends the chain.
    std::vector<int> head(1 << 15, -1), previous(data.size(), -1);
    const auto hash = [&](size_t i) {
        // Different bytes can share a hash: the mask cuts off the first byte's upper bits, so 0
        // and 32 there count alike. Candidates are therefore compared from their first byte.
        return (data[i] << 10 ^ data[i + 1] << 5 ^ data[i + 2]) & ((1 << 15) - 1);
    };
    const auto insert = [&](size_t i) {
        // The last two positions have no three bytes to hash.
        if (i + 2 >= data.size()) return;
        const int h = hash(i);
        previous[i] = head[static_cast<size_t>(h)];
        head[static_cast<size_t>(h)] = static_cast<int>(i);
    };
    size_t i = 0;
    while (i < data.size()) {
        int bestLength = 0, bestDistance = 0;
        if (i + 2 < data.size()) {
            int candidate = head[static_cast<size_t>(hash(i))];
            for (int tries = 0; candidate >= 0 && tries < Tries; ++tries) {
                const auto at = static_cast<size_t>(candidate);
                // The chain runs from newest to oldest, so everything after this candidate lies
                // farther back still.
                if (i - at > Window) break;
                int length = 0;
                // The match may run past `i` into the bytes it is itself producing: a long run of
                // one value becomes a literal and then matches at distance 1.
                while (length < MaxMatch && i + static_cast<size_t>(length) < data.size() &&
                       data[at + static_cast<size_t>(length)] ==
                           data[i + static_cast<size_t>(length)])
                    ++length;
                // Of equally long matches the nearest stays, since it was met first.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = static_cast<int>(i - at);
                }
                candidate = previous[at];
            }
        }
        // A hash collision can leave a match of 0 to 2 bytes, for which there is no length code.
        if (bestLength >= 3) {
            Match(bits, bestLength, bestDistance);
            // Positions inside the match are entered too, so later matches can start there.
            // Entering them after the search keeps a position from finding itself at distance 0.
            for (int k = 0; k < bestLength; ++k) insert(i + static_cast<size_t>(k));
            i += static_cast<size_t>(bestLength);
        } else {
            FixedSymbol(bits, data[i]);
            insert(i);
            ++i;
        }
    }
    FixedSymbol(bits, 256); // the block's end
    return bits.Finish();
}

std::uint32_t Adler32(const Bytes& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        // Reducing at each step keeps both sums below 65536, so each fits its half of the result.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

std::uint32_t Crc32(const Bytes& data, size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < data.size(); ++i) {
        crc ^= data[i];
        // The subtraction makes a mask of all ones when the lowest bit is set and zero otherwise,
        // so the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void Chunk(Bytes& png, const char* type, const Bytes& body) {
    PutBigEndian32(png, static_cast<std::uint32_t>(body.size()));
    // The checksum covers the type and the body but not the length, so it starts here. `type` must
    // have at least four characters.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian32(png, Crc32(png, start));
}

// Each row behind the filter that leaves it smallest by the usual measure (the sum of the
// bytes read as signed): none, the byte to the left, the one above, or their average.
Bytes FilteredRows(const Picture& picture) {
    const size_t stride = static_cast<size_t>(picture.size) * 4;
    Bytes raw;
    for (const Rgba& p : picture.pixels) raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    Bytes out;
    for (size_t row = 0; row < static_cast<size_t>(picture.size); ++row) {
        const auto at = [&](size_t r, size_t i, size_t back) -> int {
            // Left of the row's first pixel counts as 0, as the PNG filters define it.
            if (i < back) return 0;
            return raw[r * stride + i - back];
        };
        Bytes best;
        long bestCost = -1;
        for (std::uint8_t filter = 0; filter < 4; ++filter) {
            Bytes line{filter};
            long cost = 0;
            for (size_t i = 0; i < stride; ++i) {
                // Four bytes back is the same channel of the pixel to the left. Predictions use
                // the unfiltered bytes, which a decoder has already restored by then.
                const int left = at(row, i, 4), up = row ? at(row - 1, i, 0) : 0;
                const int predicted = filter == 0   ? 0
                                      : filter == 1 ? left
                                      : filter == 2 ? up
                                                    : (left + up) / 2;
                // The difference wraps modulo 256: 5 after a predicted 250 is stored as 11 and
                // costs 11, while a stored 200 reads as -56 and costs 56.
                const auto value = static_cast<std::uint8_t>(raw[row * stride + i] - predicted);
                line.push_back(value);
                cost += std::abs(static_cast<std::int8_t>(value));
            }
            // -1 means no filter has been tried yet; on a tie the lower filter number stays.
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                best = line;
            }
        }
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian32(header, static_cast<std::uint32_t>(picture.size));
    PutBigEndian32(header, static_cast<std::uint32_t>(picture.size));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits a channel, RGBA, the only methods
    Chunk(png, "IHDR", header);
    const Bytes rows = FilteredRows(picture);
    Bytes zlib = {0x78, 0x01}; // deflate with a 32 KB window, no dictionary
    const Bytes deflated = Deflate(rows);
    zlib.insert(zlib.end(), deflated.begin(), deflated.end());
    // Taken over the filtered rows before compression, which is what a reader has after inflating.
    PutBigEndian32(zlib, Adler32(rows));
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}

namespace {

// A 32-bit bitmap as an icon holds it: the header counts the colour rows and the mask rows,
// the rows go bottom-up in BGRA, and the mask marks the pixels that are wholly transparent.
Bytes EncodeBitmapImage(const Picture& picture) {
    const auto size = static_cast<std::uint32_t>(picture.size);
    // Mask rows are one bit a pixel, padded to whole 4-byte units: 4 bytes for a size of 20, 8 for
    // 40.
    const std::uint32_t maskStride = (size + 31) / 32 * 4;
    Bytes out;
    for (std::uint32_t value : {40u, size, 2 * size}) Put32(out, value);
    Put16(out, 1);  // planes
    Put16(out, 32); // bits per pixel
    // The second value is the byte count of colours and mask together: 1024 + 64 = 1088 at size
    // 16.
    for (std::uint32_t value : {0u, size * size * 4 + maskStride * size, 0u, 0u, 0u, 0u})
        Put32(out, value);
    for (int y = picture.size - 1; y >= 0; --y)
        for (int x = 0; x < picture.size; ++x) {
            const Rgba p = picture.at(x, y);
            out.insert(out.end(), {p.b, p.g, p.r, p.a});
        }
    for (int y = picture.size - 1; y >= 0; --y) {
        Bytes row(maskStride, 0);
        // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < picture.size; ++x)
            if (picture.at(x, y).a == 0) row[static_cast<size_t>(x / 8)] |= 0x80 >> (x % 8);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodeIco(const std::vector<Picture>& pictures) {
    std::vector<Bytes> images;
    for (const Picture& picture : pictures)
        images.push_back(picture.size >= 256 ? EncodePng(picture) : EncodeBitmapImage(picture));
    Bytes out;
    Put16(out, 0); // reserved
    Put16(out, 1); // an icon
    Put16(out, static_cast<std::uint32_t>(images.size()));
    // Offsets count from the start of the file, past the 6-byte header and 16 bytes an entry:
    // three pictures put the first image at 54. The images must follow in the order of their
    // entries.
    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // The field is one byte wide, so 256 does not fit in it.
        const auto side = static_cast<std::uint8_t>(pictures[i].size >= 256 ? 0 : pictures[i].size);
        out.insert(out.end(), {side, side, 0, 0}); // width, height (0 for 256), no palette
        Put16(out, 1);                             // planes
        Put16(out, 32);                            // bits per pixel
        Put32(out, static_cast<std::uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

} // namespace icongen
