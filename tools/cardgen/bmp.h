#pragma once

#include <cstdint>
#include <vector>

#include "art/Canvas.h"

namespace cardgen {

using art::Canvas;
using art::Rgb;

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels; // row-major, top row first
};

// Bottom-up BI_RGB bitmap with the canvas palette: 1 bit per pixel for two colours, 4 for up to
// sixteen, 8 beyond that.
std::vector<std::uint8_t> encodeBmp(const Canvas& canvas);
// Bottom-up 24-bit bitmap without a palette.
std::vector<std::uint8_t> encodeBmp(const RgbImage& image);

} // namespace cardgen
