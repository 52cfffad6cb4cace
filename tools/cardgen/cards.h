#pragma once

#include "bmp.h"
#include "canvas.h"

#include <string>
#include <vector>

namespace cardgen {

constexpr int kCardWidth = 71;
constexpr int kCardHeight = 96;
extern const char* const kBackName;

// The 52 faces, spades, clubs, hearts, diamonds, each 2 up to ace ("2P" .. "AB"), then the back.
std::vector<std::string> allCardNames();

// Throws std::invalid_argument for a name allCardNames() does not list.
Canvas renderCard(const std::string& name);

// Every card in a grid of 13 columns on a felt-green ground, one suit a row, the back last.
RgbImage renderSheet();

} // namespace cardgen
