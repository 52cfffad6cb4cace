#pragma once

#include "art/Canvas.h"

#include <string>

namespace art {

constexpr int kGlyphHeight = 8;

// Width in pixels of `text` in the index font, one blank column between letters.
int textWidth(const std::string& text);
// Draws `text` with its top-left corner at the design pixel (x, y). Throws for characters
// outside 0-9, J, Q, K, A.
void drawText(Canvas& c, const std::string& text, int x, int y, std::uint8_t colour);

} // namespace art
