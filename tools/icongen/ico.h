// The icon file: one image for each picture, the small ones as 32-bit bitmaps with their
// transparency in the alpha channel (and the mask older readers use), the 256-pixel one as a
// PNG, which is how Windows takes an image that large without a quarter of a megabyte.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing.h"

namespace icongen {

std::vector<std::uint8_t> EncodeIco(const std::vector<Picture>& pictures);

// A PNG of 8-bit RGBA, compressed with our own deflate (fixed codes, greedy matches): the file
// comes out the same on every machine.
std::vector<std::uint8_t> EncodePng(const Picture& picture);

} // namespace icongen
