/*
 * Composes every card picture into one RGB image. The grid is sized from the card and gap at the
 * requested dpi, filled with green, and then each rendered card is copied into its cell, with
 * palette indices turned into colours on the way.
 */
#include "sheet.h"

#include <string>
#include <vector>

#include "art/CardArt.h"

namespace cardgen {

RgbImage renderSheet(int dpi) {
    constexpr int kColumnsPerRow = 13;
    const int gap = ScaleLength(4, dpi);
    const art::PictureSize card = art::cardSize(dpi);
    const std::vector<std::string> names = art::allCardNames();
    // Rounds up so a partly filled last row still gets space: 53 names give (53 + 12) / 13 = 5
    // rows.
    const int rows = (static_cast<int>(names.size()) + kColumnsPerRow - 1) / kColumnsPerRow;
    RgbImage sheet;
    sheet.width = kColumnsPerRow * (card.width + gap) + gap;
    sheet.height = rows * (card.height + gap) + gap;
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height), Rgb{0, 128, 0});
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Canvas picture = art::renderCard(names[i], dpi);
        const int left = gap + static_cast<int>(i % kColumnsPerRow) * (card.width + gap);
        const int top = gap + static_cast<int>(i / kColumnsPerRow) * (card.height + gap);
        for (int y = 0; y < card.height; ++y)
            for (int x = 0; x < card.width; ++x)
                sheet.pixels[static_cast<std::size_t>((top + y) * sheet.width + left + x)] =
                    picture.rgbAt(x, y);
    }
    return sheet;
}

} // namespace cardgen
