/*
 * Estimates text size from font height and character count alone.
 */
#include "controls/HeadlessHost.h"

#include <cstdlib>

TSize THeadlessHost::MeasureText(const TFont& font, const std::string& text) {
    int characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters; // count code points, not UTF-8 bytes
    const int height = std::abs(font.Height);
    // Height -16 and 4 characters give 34 by 20.
    return {characters * (height + 1) / 2, height + height / 4};
}
