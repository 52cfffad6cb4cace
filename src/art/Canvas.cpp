/*
 * Draws shapes into a grid of palette indices, using the coordinates of a design whose size may
 * differ from the grid's. designX and designY give the design position of a pixel's centre, and
 * span goes the other way, from whole design units to pixels. The shape functions pass fillWhere
 * an inclusive box in design units and a test that decides point by point, so they hold no scaling
 * of their own. set, in contrast, takes real pixels.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace art {

Canvas::Canvas(int width, int height, std::vector<Rgb> palette, std::uint8_t background)
    : Canvas(width, height, width, height, std::move(palette), background) {}

Canvas::Canvas(int designWidth, int designHeight, int width, int height, std::vector<Rgb> palette,
               std::uint8_t background)
    : designWidth_(designWidth), designHeight_(designHeight), width_(width), height_(height),
      palette_(std::move(palette)),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {
    // The background is an index into the palette, so an empty palette is refused whatever the
    // index.
    if (designWidth <= 0 || designHeight <= 0 || width <= 0 || height <= 0 ||
        background >= palette_.size())
        throw std::invalid_argument("bad canvas geometry or background");
}

// Pixels off the canvas are dropped silently, so a shape may hang over the edge.
void Canvas::set(int x, int y, std::uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[index(x, y)] = colour;
}

namespace {

// One division of whole numbers, so that at the design's size a centre is exactly x + 0.5.
double centre(int x, int pixels, int design) {
    return (2.0 * x + 1.0) * design / (2.0 * pixels);
}

} // namespace

double Canvas::designX(int x) const {
    return centre(x, width_, designWidth_);
}

double Canvas::designY(int y) const {
    return centre(y, height_, designHeight_);
}

// The pixels, end excluded, whose centres lie in design units d0 to d1 inclusive. With 200 pixels
// for a design of 100, unit 10 gives {20, 22}: centre 19 is at 9.75, 20 at 10.25 and 22 at 11.25.
// A range ends where the next begins, so neighbours neither overlap nor leave a gap. With 50
// pixels, unit 10 holds no centre and the span is empty.
Canvas::Span Canvas::span(int d0, int d1, int pixels, int design) {
    const auto firstAtOrAfter = [&](int d) {
        // Starts one pixel before the estimate, so that rounding can't skip the first match, and
        // walks forward from there.
        int x = std::clamp(
            static_cast<int>(std::floor(static_cast<double>(d) * pixels / design)) - 1, 0, pixels);
        while (x < pixels && centre(x, pixels, design) < d) ++x;
        return x;
    };
    return {firstAtOrAfter(d0), firstAtOrAfter(d1 + 1)};
}

// Turns the box about the centre of the whole canvas, mirroring real pixels so that the copy is
// exact at any size. Where the box overlaps its own image, the pixel visited first wins and its
// partner is overwritten.
void Canvas::copyHalfTurn(int x0, int y0, int x1, int y1) {
    const Span across = span(x0, x1, width_, designWidth_);
    const Span down = span(y0, y1, height_, designHeight_);
    for (int y = down.first; y < down.end; ++y)
        for (int x = across.first; x < across.end; ++x)
            set(width_ - 1 - x, height_ - 1 - y, at(x, y));
}

bool insidePolygon(const std::vector<Pt>& poly, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Pt &a = poly[i], &b = poly[j];
        // Counts the edges crossed to the right of the point; an odd count is inside. The first
        // test lets through only edges with ends on different sides of y, so the division is never
        // by zero and a shared corner is not counted twice. In a square from 0 to 4, point (1, 1)
        // crosses only the edge at x = 4 and is inside.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

void fillRect(Canvas& c, int x0, int y0, int x1, int y1, std::uint8_t colour) {
    c.fillWhere(x0, y0, x1, y1, colour, [](double, double) { return true; });
}

void fillDot(Canvas& c, int x, int y, std::uint8_t colour) {
    fillRect(c, x, y, x, y, colour);
}

void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, std::uint8_t colour) {
    // The lower bounds need floor because a cast rounds negative values towards zero and would cut
    // off a column or row. Both radii must be above zero, as the test divides by them.
    const auto x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(cx + rx);
    const auto y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(cy + ry);
    c.fillWhere(x0, y0, x1, y1, colour, [&](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    });
}

void fillPolygon(Canvas& c, const std::vector<Pt>& poly, std::uint8_t colour) {
    // The box grows from the first point, so the polygon must have at least one.
    double x0 = poly[0].x, x1 = x0, y0 = poly[0].y, y1 = y0;
    for (const Pt& p : poly) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    c.fillWhere(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                static_cast<int>(x1), static_cast<int>(y1), colour,
                [&](double x, double y) { return insidePolygon(poly, x, y); });
}

namespace {

// Pixel box [x0, x1] covers the continuous span [x0, x1 + 1).
bool inRounded(double x, double y, int x0, int y0, int x1, int y1, double r) {
    // Finds the nearest point of the box shrunk by r and measures the distance to it, so only the
    // corners are cut. For a box 0 to 9 with r = 3, (0.5, 0.5) is nearest to (3, 3), and 12.5 > 9
    // puts it outside. The radius must not exceed half the box's width or height, or clamp's
    // limits cross.
    const double nx = std::clamp(x, x0 + r, x1 + 1 - r);
    const double ny = std::clamp(y, y0 + r, y1 + 1 - r);
    return (x - nx) * (x - nx) + (y - ny) * (y - ny) <= r * r;
}

} // namespace

void roundedBox(Canvas& c, int x0, int y0, int x1, int y1, double radius, std::uint8_t colour,
                int thickness) {
    const int t = thickness;
    // The inner radius shrinks with the thickness, which keeps the frame equally wide round the
    // corners: radius 4 and thickness 1 leave 3. A thickness of 0 fills the whole box.
    const double inner = std::max(radius - t, 0.0);
    c.fillWhere(x0, y0, x1, y1, colour, [&](double x, double y) {
        return inRounded(x, y, x0, y0, x1, y1, radius) &&
               (t == 0 || !inRounded(x, y, x0 + t, y0 + t, x1 - t, y1 - t, inner));
    });
}

void outsideRoundedBox(Canvas& c, int x0, int y0, int x1, int y1, double radius,
                       std::uint8_t colour) {
    // Runs over the whole canvas, so everything beyond the box is painted, not just its four
    // corners.
    c.fillWhere(0, 0, c.designWidth() - 1, c.designHeight() - 1, colour,
                [&](double x, double y) { return !inRounded(x, y, x0, y0, x1, y1, radius); });
}

} // namespace art
