// The program's icon: a slot machine, three reels showing 7s under a row of lights, with its
// lever at the right. Each size Windows asks for is drawn for itself from one layout on a
// 32-pixel grid: edges fall on whole pixels at every size, lines keep at least one pixel,
// details too fine for a size are left out, and only curves and slants are smoothed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace icongen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0; // not premultiplied
    friend bool operator==(Rgba x, Rgba y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
};

struct Picture {
    int size = 0;
    std::vector<Rgba> pixels; // top row first
    Rgba at(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};

// The title bar and the taskbar at each scale, Alt+Tab, the Start menu, Explorer's large icons.
constexpr std::array<int, 8> IconSizes = {16, 20, 24, 32, 40, 48, 64, 256};

Picture DrawIcon(int size);

} // namespace icongen
