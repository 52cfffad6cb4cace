// The card pictures of the double game, drawn for the density they are shown at: the design is
// 71 x 96 pixels at 96 dpi, and at any other dpi it is drawn anew at the layout's scaled size,
// never enlarged from the pixels of another size.
#pragma once

#include <string>
#include <vector>

#include "art/Canvas.h"
#include "common/Scale.h"

namespace art {

constexpr int kCardWidth = 71;
constexpr int kCardHeight = 96;

struct PictureSize {
    int width, height;
};

// A card's picture at `dpi`: 71 x 96 scaled by the layout's rule.
PictureSize cardSize(int dpi);

// The 52 faces, spades, clubs, hearts, diamonds, each 2 up to ace ("2P" .. "AB"), then the back
// (CardBack): the names of the cards' pictures.
std::vector<std::string> allCardNames();
bool isCardName(const std::string& name);

// Throws std::invalid_argument for a name allCardNames() does not list.
Canvas renderCard(const std::string& name, int dpi = DesignDpi);

} // namespace art
