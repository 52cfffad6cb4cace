#include "drawing.h"

#include <algorithm>
#include <cmath>

namespace icongen {

namespace {

struct Colour {
    double r, g, b; // 0 to 255
};

const Colour Black{0, 0, 0}, Red{255, 0, 0}, Yellow{255, 255, 0}, White{255, 255, 255},
    Silver{192, 192, 192}, Grey{128, 128, 128};

struct Pt {
    double x, y;
};

bool InsidePolygon(const std::vector<Pt>& poly, double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Pt &a = poly[i], &b = poly[j];
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// Paints opaque colours over a transparent square, each pixel covered as far as the shape
// covers it.
class TPainter {
public:
    explicit TPainter(int size) : Size(size), Pixels(static_cast<size_t>(size * size)) {}

    // A length of the 32-pixel layout at this size, in pixels.
    double Scale(double units) const { return units * Size / 32.0; }
    // An edge of the layout, on the nearest pixel edge.
    int Edge(double units) const { return static_cast<int>(std::lround(Scale(units))); }
    // A line of the layout: never thinner than a pixel.
    int Width(double units) const { return std::max(1, Edge(units)); }

    // The whole pixels [x0, x1) x [y0, y1).
    void Rect(int x0, int y0, int x1, int y1, Colour colour) {
        for (int y = std::max(y0, 0); y < std::min(y1, Size); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, Size); ++x) Blend(x, y, colour, 1.0);
    }

    // What `inside` holds within the box, smoothed: each pixel is covered by the share of its
    // 8 x 8 sample points inside.
    template <typename TInside>
    void Shape(double x0, double y0, double x1, double y1, Colour colour, TInside inside) {
        constexpr int Samples = 8;
        const int left = std::max(0, static_cast<int>(std::floor(x0)));
        const int top = std::max(0, static_cast<int>(std::floor(y0)));
        const int right = std::min(Size, static_cast<int>(std::ceil(x1)));
        const int bottom = std::min(Size, static_cast<int>(std::ceil(y1)));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                int hits = 0;
                for (int sy = 0; sy < Samples; ++sy)
                    for (int sx = 0; sx < Samples; ++sx)
                        hits += inside(x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples);
                if (hits) Blend(x, y, colour, hits / double(Samples * Samples));
            }
    }

    void Circle(double cx, double cy, double r, Colour colour) {
        Shape(cx - r, cy - r, cx + r, cy + r, colour, [&](double x, double y) {
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        });
    }

    void Polygon(const std::vector<Pt>& poly, Colour colour) {
        double x0 = poly[0].x, x1 = x0, y0 = poly[0].y, y1 = y0;
        for (const Pt& p : poly) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        Shape(x0, y0, x1, y1, colour,
              [&](double x, double y) { return InsidePolygon(poly, x, y); });
    }

    Picture Result() const {
        Picture picture{Size, {}};
        for (const auto& p : Pixels) {
            const auto byte = [](double v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            };
            // Premultiplied inside, straight in the file.
            const double a = p[3];
            picture.pixels.push_back(
                a > 0 ? Rgba{byte(p[0] / a), byte(p[1] / a), byte(p[2] / a), byte(a)} : Rgba{});
        }
        return picture;
    }

private:
    void Blend(int x, int y, Colour colour, double cover) {
        auto& p = Pixels[static_cast<size_t>(y * Size + x)];
        const double source[4] = {colour.r / 255, colour.g / 255, colour.b / 255, 1.0};
        for (int i = 0; i < 4; ++i) p[i] = source[i] * cover + p[i] * (1 - cover);
    }

    int Size;
    std::vector<std::array<double, 4>> Pixels; // premultiplied, 0 to 1
};

// The three reels: black frames around white windows, each with a red 7.
void DrawReels(TPainter& p, int line) {
    const int top = p.Edge(10), bottom = p.Edge(21);
    for (int reel = 0; reel < 3; ++reel) {
        const int left = p.Edge(2 + 8 * reel), right = p.Edge(9 + 8 * reel);
        p.Rect(left, top, right, bottom, Black);
        const int inLeft = left + line, inRight = right - line;
        p.Rect(inLeft, top + line, inRight, bottom - line, White);
        // The 7: a bar along the window's top, and a stroke from its right end down to the
        // left, line-wide.
        const int barTop = p.Edge(12), barBottom = barTop + line, foot = p.Edge(19);
        p.Rect(inLeft, barTop, inRight, barBottom, Red);
        // Too small to smooth, a run of whole pixels a row from the right column to the left.
        const bool stair = p.Scale(1) < 1.5;
        const double from = inRight - line / 2.0, to = inLeft + (stair ? line / 2.0 : p.Scale(1.5));
        if (stair) {
            for (int y = barBottom; y < foot; ++y) {
                const double t = (y + 0.5 - barBottom) / (foot - barBottom);
                const auto x = static_cast<int>(std::lround(from + (to - from) * t - line / 2.0));
                p.Rect(x, y, x + line, y + 1, Red);
            }
        } else {
            p.Polygon({{from - line / 2.0, double(barBottom)},
                       {from + line / 2.0, double(barBottom)},
                       {to + line / 2.0, double(foot)},
                       {to - line / 2.0, double(foot)}},
                      Red);
        }
    }
}

// The row of lights along the top: squares a line wide, a line apart, while a round light
// would be a smudge of two pixels or less; none where the row is one pixel high.
void DrawLights(TPainter& p, int top, int bottom, int left, int right, int line) {
    if (bottom - top < 2) return;
    if (p.Scale(1) < 2) {
        const int row = (top + bottom - line) / 2;
        for (int x = left + line; x + line <= right - line; x += 2 * line)
            p.Rect(x, row, x + line, row + line, Red);
        return;
    }
    for (int light = 0; light < 12; ++light)
        p.Circle(p.Scale(2.5 + 2 * light), (top + bottom) / 2.0, p.Scale(0.6), Red);
}

} // namespace

Picture DrawIcon(int size) {
    TPainter p(size);
    const int line = p.Width(1);
    const int left = p.Edge(0), right = p.Edge(27), top = p.Edge(4), bottom = p.Edge(30);
    const int lightsEnd = p.Edge(8), baseTop = p.Edge(25);
    // The cabinet, in black, with its three panels inside.
    p.Rect(left, top, right, bottom, Black);
    p.Rect(left + line, top + line, right - line, lightsEnd, Yellow);
    DrawLights(p, top + line, lightsEnd, left + line, right - line, line);
    p.Rect(left + line, lightsEnd + line, right - line, baseTop, Red);
    DrawReels(p, line);
    p.Rect(p.Edge(11), p.Edge(23), p.Edge(16), p.Edge(23) + line, Black); // the coin slot
    p.Rect(left + line, baseTop + line, right - line, bottom - line, Silver);
    if (bottom - line - (baseTop + line) >= 3)
        p.Rect(p.Edge(2), p.Edge(27), p.Edge(25), p.Edge(27) + line, Grey); // the tray
    // The lever: a stick on a pivot at the cabinet's side, and a red ball on top.
    p.Rect(p.Edge(28), p.Edge(5), p.Edge(28) + line, p.Edge(14), Silver);
    p.Rect(right, p.Edge(14), p.Edge(29), p.Edge(14) + line, Grey);
    if (size < 24)
        p.Rect(p.Edge(28), p.Edge(3.5) - 1, p.Edge(28) + 2, p.Edge(3.5) + 1, Red); // two pixels
    else
        p.Circle(p.Scale(29), p.Scale(3.5), p.Scale(1.9), Red);
    if (size >= 48) p.Circle(p.Scale(28.4), p.Scale(2.8), p.Scale(0.5), White); // its shine
    return p.Result();
}

} // namespace icongen
