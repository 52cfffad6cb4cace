/*
 * Turns a palette canvas or an RGB image into the bytes of a complete BMP file in memory. Both
 * encoders first have the shared header builder write the sizes and palette, then pack and append
 * one row at a time. Headers and rows take their row length from the same function, so the
 * declared sizes match the data that follows.
 */
#include "bmp.h"

#include <stdexcept>

namespace cardgen {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Low byte first, as BMP requires whatever the host's byte order; bits above the low 16 are
// dropped.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Rows are padded to a multiple of four bytes: at 1 bit, 32 pixels take 4 bytes and 33 take (33 +
// 31) / 32 * 4 = 8.
std::uint32_t rowBytes(int width, int bpp) {
    const auto bits = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bpp);
    return (bits + 31) / 32 * 4;
}

// Both headers and the palette; the caller appends the pixel rows.
std::vector<std::uint8_t> headers(int width, int height, int bpp, const std::vector<Rgb>& palette) {
    const auto colours = static_cast<std::uint32_t>(palette.size());
    // Palette entries take four bytes, so two colours put the pixels at 14 + 40 + 8 = 62.
    const std::uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + 4 * colours;
    const std::uint32_t imageSize = rowBytes(width, bpp) * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> out;
    out.reserve(offBits + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, offBits + imageSize);
    put32(out, 0); // two reserved words
    put32(out, offBits);
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height)); // positive height: bottom row first
    put16(out, 1);                                  // planes
    put16(out, static_cast<std::uint32_t>(bpp));
    put32(out, 0); // BI_RGB
    put32(out, imageSize);
    put32(out, 2835); // 72 dpi, as pixels per metre
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0); // all colours important
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> encodeBmp(const Canvas& canvas) {
    const std::size_t colours = canvas.palette().size();
    if (colours < 2 || colours > 256)
        throw std::invalid_argument("palette must hold 2 to 256 colours");
    const int bpp = colours == 2 ? 1 : colours <= 16 ? 4 : 8;
    const int perByte = 8 / bpp;
    std::vector<std::uint8_t> out = headers(canvas.width(), canvas.height(), bpp, canvas.palette());
    for (int y = canvas.height() - 1; y >= 0; --y) {
        // Must start zeroed: pixels are ORed in, and padding is never written.
        std::vector<std::uint8_t> row(rowBytes(canvas.width(), bpp), 0);
        for (int x = 0; x < canvas.width(); ++x) {
            // At 4 bits, x = 2 gives shift 4 and x = 3 gives shift 0, both in byte 1. An index
            // must fit in bpp bits, or it would spill into the pixel on its left.
            const int shift = 8 - bpp * (x % perByte + 1); // leftmost pixel in the high bits
            row[static_cast<std::size_t>(x / perByte)] |=
                static_cast<std::uint8_t>(canvas.at(x, y) << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Needs width * height pixels. With no palette, the pixel data starts at offset 54.
std::vector<std::uint8_t> encodeBmp(const RgbImage& image) {
    std::vector<std::uint8_t> out = headers(image.width, image.height, 24, {});
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes(image.width, 24), 0);
        for (int x = 0; x < image.width; ++x) {
            const Rgb& p = image.pixels[static_cast<std::size_t>(y * image.width + x)];
            row[static_cast<std::size_t>(3 * x)] = p.b;
            row[static_cast<std::size_t>(3 * x + 1)] = p.g;
            row[static_cast<std::size_t>(3 * x + 2)] = p.r;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace cardgen
