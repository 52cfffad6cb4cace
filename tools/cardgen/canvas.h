// A small palette-indexed drawing surface. Shapes are filled by sampling a predicate at pixel
// centres, which keeps every primitive a few lines long and makes mirrored shapes come out
// pixel-exact when their centres sit on pixel centres.
#pragma once

#include <cstdint>
#include <vector>

namespace cardgen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    friend bool operator!=(Rgb a, Rgb b) { return !(a == b); }
};

struct Pt {
    double x, y;
};

class Canvas {
public:
    Canvas(int width, int height, std::vector<Rgb> palette, std::uint8_t background);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Rgb>& palette() const { return palette_; }

    std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
    Rgb rgbAt(int x, int y) const { return palette_[at(x, y)]; }
    // Writes outside the canvas are dropped so shapes may overhang an edge.
    void set(int x, int y, std::uint8_t colour);

    // Sets every pixel of the box [x0, x1] x [y0, y1] whose centre satisfies inside(cx, cy).
    template <typename Inside>
    void fillWhere(int x0, int y0, int x1, int y1, std::uint8_t colour, Inside inside) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (inside(x + 0.5, y + 0.5)) set(x, y, colour);
    }

    // Copies the box onto its image under a half turn about the canvas centre, the way the
    // lower half of a playing card repeats the upper half.
    void copyHalfTurn(int x0, int y0, int x1, int y1);

private:
    int index(int x, int y) const { return y * width_ + x; }

    int width_;
    int height_;
    std::vector<Rgb> palette_;
    std::vector<std::uint8_t> pixels_;
};

bool insidePolygon(const std::vector<Pt>& poly, double x, double y);

// Rectangles are given in whole pixels, inclusive.
void fillRect(Canvas& c, int x0, int y0, int x1, int y1, std::uint8_t colour);
void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, std::uint8_t colour);
void fillPolygon(Canvas& c, const std::vector<Pt>& poly, std::uint8_t colour);
// Fills the rounded box, or only a ring `thickness` pixels wide along its edge.
void roundedBox(Canvas& c, int x0, int y0, int x1, int y1, double radius, std::uint8_t colour,
                int thickness = 0);
// Paints everything outside the rounded box, e.g. the cut-off corners of a card.
void outsideRoundedBox(Canvas& c, int x0, int y0, int x1, int y1, double radius,
                       std::uint8_t colour);

} // namespace cardgen
