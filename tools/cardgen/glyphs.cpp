/*
 * Draws and measures the short rank labels from a built-in bitmap font. Both textWidth and
 * drawText look each character up through glyphFor and advance by the glyph's own width plus one
 * blank column, so a measured width matches what is drawn.
 */
#include "glyphs.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace cardgen {

namespace {

// Glyph widths vary, '1' being 3 pixels wide and the others 6. The width is read from the first
// row alone, so the rows of a glyph must be equally long.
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
    // Also reached from textWidth, so measuring a label first rejects a bad character before
    // anything is drawn.
    throw std::invalid_argument(std::string("no glyph for '") + ch + "'");
}

int glyphWidth(const Glyph& g) {
    return static_cast<int>(std::strlen(g.rows[0]));
}

} // namespace

int textWidth(const std::string& text) {
    int width = 0;
    for (char ch : text) width += glyphWidth(glyphFor(ch)) + 1;
    // Takes off the blank column counted after the last letter: "10" gives (3 + 1) + (6 + 1) - 1 =
    // 10.
    return text.empty() ? 0 : width - 1;
}

void drawText(Canvas& c, const std::string& text, int x, int y, std::uint8_t colour) {
    for (char ch : text) {
        const Glyph& g = glyphFor(ch);
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; g.rows[row][col] != '\0'; ++col)
                if (g.rows[row][col] == '#') c.set(x + col, y + row, colour);
        x += glyphWidth(g) + 1;
    }
}

} // namespace cardgen
