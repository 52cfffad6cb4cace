#include "art/Glyphs.h"

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace art {

namespace {

struct Glyph {
    char ch;
    std::array<const char*, kGlyphHeight> rows;
};

// Bold strokes two pixels wide: one-pixel lines vanish at the size of a card corner.
const Glyph kFont[] = {
    {'0', {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
    {'1', {".##", "###", ".##", ".##", ".##", ".##", ".##", ".##"}},
    {'2', {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "##....", "######"}},
    {'3', {".####.", "##..##", "....##", "..###.", "....##", "....##", "##..##", ".####."}},
    {'4', {"...##.", "..###.", ".####.", "##.##.", "##.##.", "######", "...##.", "...##."}},
    {'5', {"######", "##....", "##....", "#####.", "....##", "....##", "##..##", ".####."}},
    {'6', {"..###.", ".##...", "##....", "#####.", "##..##", "##..##", "##..##", ".####."}},
    {'7', {"######", "....##", "...##.", "...##.", "..##..", "..##..", ".##...", ".##..."}},
    {'8', {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", ".####."}},
    {'9', {".####.", "##..##", "##..##", "##..##", ".#####", "....##", "...##.", ".###.."}},
    {'J', {"..####", "...##.", "...##.", "...##.", "...##.", "##.##.", "##.##.", ".###.."}},
    {'Q', {".####.", "##..##", "##..##", "##..##", "##..##", "##.###", ".####.", "....##"}},
    {'K', {"##..##", "##.##.", "####..", "###...", "####..", "##.##.", "##..##", "##..##"}},
    {'A', {"..##..", ".####.", "##..##", "##..##", "######", "##..##", "##..##", "##..##"}},
};

const Glyph& glyphFor(char ch) {
    for (const Glyph& g : kFont)
        if (g.ch == ch) return g;
    throw std::invalid_argument(std::string("no glyph for '") + ch + "'");
}

int glyphWidth(const Glyph& g) {
    return static_cast<int>(std::strlen(g.rows[0]));
}

bool inked(const Glyph& g, int col, int row) {
    return row >= 0 && row < kGlyphHeight && col >= 0 && col < glyphWidth(g) &&
           g.rows[row][col] == '#';
}

// How far a cut across a corner of a glyph pixel reaches along its two sides: half a pixel,
// so that the cuts at the corners of a staircase meet in one straight slant, and they never
// reach a pixel centre.
constexpr double kCut = 0.5;

// Whether the design point (u, v), counted from the glyph's top-left corner, is ink. A glyph
// is the outline of its pixels with the corners cut at 45 degrees: an outer corner (both
// neighbours beside it blank, and the one across) loses a triangle, an inner corner or a
// diagonal step (both neighbours beside it inked) gains one. So the glyph is its pixels at
// the design's size, and larger its slants are drawn as slants, not in blocks.
bool insideGlyph(const Glyph& g, double u, double v) {
    const int col = static_cast<int>(std::floor(u)), row = static_cast<int>(std::floor(v));
    const bool ink = inked(g, col, row);
    for (int dx : {0, 1})
        for (int dy : {0, 1}) {
            const double du = dx ? col + 1 - u : u - col, dv = dy ? row + 1 - v : v - row;
            if (du + dv > kCut) continue;
            const int side = dx ? col + 1 : col - 1, end = dy ? row + 1 : row - 1;
            const bool beside = inked(g, side, row), above = inked(g, col, end);
            if (ink && !beside && !above && !inked(g, side, end)) return false;
            if (!ink && beside && above) return true;
        }
    return ink;
}

} // namespace

int textWidth(const std::string& text) {
    int width = 0;
    for (char ch : text) width += glyphWidth(glyphFor(ch)) + 1;
    return text.empty() ? 0 : width - 1;
}

void drawText(Canvas& c, const std::string& text, int x, int y, std::uint8_t colour) {
    for (char ch : text) {
        const Glyph& g = glyphFor(ch);
        c.fillWhere(x, y, x + glyphWidth(g) - 1, y + kGlyphHeight - 1, colour,
                    [&](double u, double v) { return insideGlyph(g, u - x, v - y); });
        x += glyphWidth(g) + 1;
    }
}

} // namespace art
