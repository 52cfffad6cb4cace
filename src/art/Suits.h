#pragma once

#include "art/Canvas.h"

namespace art {

enum class Suit { Spades, Clubs, Hearts, Diamonds };

inline bool isRed(Suit s) {
    return s == Suit::Hearts || s == Suit::Diamonds;
}

// True when (u, v) lies in the suit symbol drawn upright in the square [-1, 1]^2, v pointing down.
bool insideSuitShape(Suit suit, double u, double v);

// Draws a pip centred on (cx, cy) reaching `half` design pixels from its centre; an inverted pip is
// the upright one turned half a turn, as on the lower half of a card.
void drawPip(Canvas& c, Suit suit, Pt centre, double half, bool inverted, std::uint8_t colour);

} // namespace art
