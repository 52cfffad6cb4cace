// A small palette-indexed drawing surface. A drawing is laid out on a grid of design pixels
// (a card's 71 x 96) and drawn at any size: every shape is given in design coordinates and
// filled where it covers the centres of the picture's own pixels. So at the design's size each
// design pixel is one pixel, mirrored shapes come out pixel-exact when their centres sit on
// pixel centres, and at a larger size the shapes are drawn finer, never as enlarged pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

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
    // The design's own size.
    Canvas(int width, int height, std::vector<Rgb> palette, std::uint8_t background);
    // A picture `width` x `height` pixels of a design `designWidth` x `designHeight`.
    Canvas(int designWidth, int designHeight, int width, int height, std::vector<Rgb> palette,
           std::uint8_t background);

    int width() const { return width_; }
    int height() const { return height_; }
    int designWidth() const { return designWidth_; }
    int designHeight() const { return designHeight_; }
    const std::vector<Rgb>& palette() const { return palette_; }

    // Pixels of the picture, not of the design.
    std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
    Rgb rgbAt(int x, int y) const { return palette_[at(x, y)]; }
    // Writes outside the canvas are dropped so shapes may overhang an edge.
    void set(int x, int y, std::uint8_t colour);

    // Where the centre of the picture's pixel (x, y) lies on the design.
    double designX(int x) const;
    double designY(int y) const;
    // How many pixels of the picture one design pixel spans, across and down.
    double scaleX() const { return static_cast<double>(width_) / designWidth_; }
    double scaleY() const { return static_cast<double>(height_) / designHeight_; }

    // Sets every pixel whose centre lies in the design box [x0, x1] x [y0, y1] (whole design
    // pixels, inclusive) and satisfies inside(x, y), given in design coordinates.
    template <typename Inside>
    void fillWhere(int x0, int y0, int x1, int y1, std::uint8_t colour, Inside inside) {
        const Span across = span(x0, x1, width_, designWidth_);
        const Span down = span(y0, y1, height_, designHeight_);
        for (int y = down.first; y < down.end; ++y)
            for (int x = across.first; x < across.end; ++x)
                if (inside(designX(x), designY(y))) set(x, y, colour);
    }

    // Copies the design box onto its image under a half turn about the canvas centre, the way
    // the lower half of a playing card repeats the upper half.
    void copyHalfTurn(int x0, int y0, int x1, int y1);

private:
    // The pixels [first, end) whose centres lie in the design pixels [d0, d1].
    struct Span {
        int first, end;
    };
    static Span span(int d0, int d1, int pixels, int design);
    int index(int x, int y) const { return y * width_ + x; }

    int designWidth_;
    int designHeight_;
    int width_;
    int height_;
    std::vector<Rgb> palette_;
    std::vector<std::uint8_t> pixels_;
};

bool insidePolygon(const std::vector<Pt>& poly, double x, double y);

// Rectangles are given in whole design pixels, inclusive.
void fillRect(Canvas& c, int x0, int y0, int x1, int y1, std::uint8_t colour);
// One design pixel.
void fillDot(Canvas& c, int x, int y, std::uint8_t colour);
void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, std::uint8_t colour);
void fillPolygon(Canvas& c, const std::vector<Pt>& poly, std::uint8_t colour);
// Fills the rounded box, or only a ring `thickness` design pixels wide along its edge.
void roundedBox(Canvas& c, int x0, int y0, int x1, int y1, double radius, std::uint8_t colour,
                int thickness = 0);
// Paints everything outside the rounded box, e.g. the cut-off corners of a card.
void outsideRoundedBox(Canvas& c, int x0, int y0, int x1, int y1, double radius,
                       std::uint8_t colour);

} // namespace art
