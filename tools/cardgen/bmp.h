#pragma once

#include "canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cardgen {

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
