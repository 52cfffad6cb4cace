/*
 * Decides which points belong to a suit symbol and fills pips from that test. The symbols are
 * unions of circles, a polygon and a stem in a unit square. drawPip maps design coordinates into
 * that square and lets the canvas ask about pixel centres, so one description serves any size.
 */
#include "art/Suits.h"

#include <cmath>

namespace art {

namespace {

bool inCircle(double u, double v, double cu, double cv, double r) {
    return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

// A heart is two lobes over a point; the spade reuses it upside down.
bool inHeart(double u, double v) {
    static const std::vector<Pt> point = {{-0.97, -0.38}, {0.97, -0.38}, {0.0, 0.95}};
    return inCircle(u, v, -0.49, -0.45, 0.5) || inCircle(u, v, 0.49, -0.45, 0.5) ||
           insidePolygon(point, u, v);
}

// The flared foot under spades and clubs.
bool inStem(double u, double v, double top) {
    static const double foot = 1.0;
    const double t = (v - top) / (foot - top);
    // The cube keeps the stem thin until near the foot: half width 0.08 at the top, 0.12 halfway,
    // 0.40 at the foot.
    const double halfWidth = 0.08 + 0.32 * t * t * t;
    return v >= top && v <= foot && std::fabs(u) <= halfWidth;
}

} // namespace

bool insideSuitShape(Suit suit, double u, double v) {
    switch (suit) {
    case Suit::Hearts:
        return inHeart(u, v + 0.05);
    case Suit::Diamonds:
        return std::fabs(u) / 0.78 + std::fabs(v) <= 1.0;
    case Suit::Spades:
        // Negating v turns the heart's point up, and 0.8 flattens it: its tip at 0.95 lands at v =
        // -0.93, leaving room for the stem.
        return inHeart(u, -(v + 0.17) / 0.8) || inStem(u, v, 0.15);
    case Suit::Clubs:
        return inCircle(u, v, 0.0, -0.55, 0.42) || inCircle(u, v, -0.56, 0.12, 0.42) ||
               inCircle(u, v, 0.56, 0.12, 0.42) || inCircle(u, v, 0.0, 0.0, 0.25) ||
               inStem(u, v, 0.2);
    }
    return false;
}

void drawPip(Canvas& c, Suit suit, Pt centre, double half, bool inverted, std::uint8_t colour) {
    // The box only bounds the search: centre 23.5 with half 5.5 gives columns 18 to 29.
    const auto x0 = static_cast<int>(std::floor(centre.x - half));
    const auto y0 = static_cast<int>(std::floor(centre.y - half));
    const auto x1 = static_cast<int>(centre.x + half), y1 = static_cast<int>(centre.y + half);
    const double sign = inverted ? -1.0 : 1.0;
    c.fillWhere(x0, y0, x1, y1, colour, [&](double x, double y) {
        return insideSuitShape(suit, sign * (x - centre.x) / half, sign * (y - centre.y) / half);
    });
}

} // namespace art
