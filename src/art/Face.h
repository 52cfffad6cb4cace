// Pieces shared by the drawing of the pip cards, the court cards and the back.
#pragma once

#include <string>

#include "art/CardArt.h"
#include "art/Suits.h"

namespace art {

// Whites out the cut corners and draws the thin rounded edge of the card.
void drawOutline(Canvas& c, std::uint8_t ink, std::uint8_t paper);
// Rank and small pip in the top-left corner, repeated upside down in the bottom-right one.
void drawIndex(Canvas& c, const std::string& rank, Suit suit, std::uint8_t ink);

// rank is 'J', 'Q' or 'K'.
Canvas renderCourt(char rank, Suit suit, PictureSize size);
Canvas renderBack(PictureSize size);

} // namespace art
