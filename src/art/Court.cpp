#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "art/CardArt.h"
#include "art/Face.h"

namespace art {

namespace {

enum Colour : std::uint8_t {
    White,
    Black,
    Red,
    Blue,
    Gold,
    Skin,
    DarkRed,
    Grey,
    Green,
    Brown,
    Cream
};

// The named colours, then spares so every picture carries the same full sixteen-entry table.
const std::vector<Rgb> kPalette = {
    {255, 255, 255}, {0, 0, 0},       {255, 0, 0},     {0, 64, 192},
    {255, 200, 0},   {255, 210, 160}, {160, 0, 0},     {176, 176, 176},
    {0, 144, 0},     {128, 64, 16},   {255, 250, 235}, {96, 96, 96},
    {0, 0, 128},     {120, 170, 255}, {255, 160, 160}, {128, 128, 0},
};

// The frame around the figure; the figure is drawn in its upper half and turned for the lower.
constexpr int kFrameLeft = 12, kFrameTop = 5, kMid = kCardHeight / 2 - 1;
constexpr double kCx = kCardWidth / 2.0;

struct Robe {
    std::uint8_t main, trim;
};

void drawBody(Canvas& c, Robe robe) {
    fillPolygon(c, {{kCx - 8, 30}, {kCx + 8, 30}, {53, 35}, {55, 48}, {16, 48}, {18, 35}},
                robe.main);
    fillPolygon(c, {{kCx - 4, 30}, {kCx + 4, 30}, {kCx + 8, 48}, {kCx - 8, 48}}, Gold);
    fillPolygon(c, {{kCx - 2.5, 30}, {kCx + 2.5, 30}, {kCx + 6.5, 48}, {kCx - 6.5, 48}}, robe.trim);
    fillRect(c, 33, 26, 37, 31, Skin);
}

// The right arm, bent so the hand at (hx, hy) can hold the rank's emblem.
void drawArm(Canvas& c, Robe robe, double hx, double hy) {
    fillPolygon(c, {{45, 32}, {53, 35}, {hx + 3, hy}, {hx - 3, hy}}, robe.trim);
    fillRect(c, static_cast<int>(hx) - 3, static_cast<int>(hy) - 1, static_cast<int>(hx) + 2,
             static_cast<int>(hy), Gold);
    fillEllipse(c, hx, hy + 2, 2.5, 2.2, Skin);
}

void drawHead(Canvas& c, int eyeRow) {
    fillEllipse(c, kCx, 20.5, 5.6, 6.8, Skin);
    fillDot(c, 33, eyeRow, Black);
    fillDot(c, 37, eyeRow, Black);
    fillRect(c, 34, 24, 36, 24, Red);
}

void drawKing(Canvas& c, Robe robe) {
    drawBody(c, robe);
    fillPolygon(c, {{kCx - 9, 30}, {kCx + 9, 30}, {kCx + 13, 35}, {kCx - 13, 35}}, Cream);
    for (int x = 26; x <= 45; x += 3) fillDot(c, x, 32 + (x / 3) % 2 * 2, Black); // ermine tails
    fillRect(c, 49, 7, 50, 37, Grey); // the sword, held upright
    drawArm(c, robe, 49.5, 40);
    fillRect(c, 46, 37, 53, 38, Gold);
    fillEllipse(c, kCx, 19.5, 7.6, 7.6, Brown);
    drawHead(c, 19);
    fillPolygon(c, {{kCx - 6, 22}, {kCx + 6, 22}, {kCx + 4, 29}, {kCx, 32}, {kCx - 4, 29}}, Brown);
    fillRect(c, 34, 24, 36, 24, Red);
    fillPolygon(c, {{29, 15}, {29, 8}, {31.5, 11}, {kCx, 6}, {39.5, 11}, {42, 8}, {42, 15}}, Gold);
    fillRect(c, 35, 11, 35, 12, Red);
}

void drawQueen(Canvas& c, Robe robe) {
    drawBody(c, robe);
    for (int y = 38; y <= 46; y += 4)
        for (int x = 19 + y % 8; x <= 52; x += 8)
            if (x < 27 || x > 44) fillDot(c, x, y, Gold);
    fillEllipse(c, kCx, 21.5, 8.6, 9.5, Gold);
    fillRect(c, 27, 22, 30, 33, Gold);
    fillRect(c, 41, 22, 44, 33, Gold);
    drawHead(c, 20);
    fillRect(c, 30, 11, 41, 13, Gold);
    fillEllipse(c, 31, 10, 1.6, 1.6, Gold);
    fillEllipse(c, kCx, 9, 1.6, 1.6, Gold);
    fillEllipse(c, 40, 10, 1.6, 1.6, Gold);
    fillDot(c, 35, 12, Blue);
    fillRect(c, 50, 23, 50, 41, Green); // a flower in her hand
    fillEllipse(c, 50.5, 21.5, 3, 3, Red);
    fillDot(c, 50, 21, Gold);
    drawArm(c, robe, 50.5, 40);
}

void drawJack(Canvas& c, Robe robe) {
    drawBody(c, robe);
    fillPolygon(c, {{kCx - 9, 30}, {kCx + 9, 30}, {kCx + 7, 33}, {kCx - 7, 33}}, Cream);
    fillEllipse(c, kCx, 19.5, 6.6, 6.8, Brown);
    fillRect(c, 29, 19, 42, 25, Brown);
    drawHead(c, 20);
    fillEllipse(c, kCx, 13, 9, 3.5, robe.trim); // a flat cap with a feather
    fillRect(c, 28, 14, 43, 15, Gold);
    fillPolygon(c, {{41, 12}, {50, 6}, {51, 8}, {43, 13}}, Cream);
    fillRect(c, 52, 10, 53, 47, Brown); // the halberd's shaft
    fillPolygon(c, {{54, 10}, {57, 8}, {57, 17}, {54, 15}}, Grey);
    fillPolygon(c, {{52, 10}, {53.5, 5}, {55, 10}}, Grey);
    drawArm(c, robe, 52.5, 38);
}

// Gives the figure black contours one design pixel wide: any white pixel within a design
// pixel of colour, across or down (not diagonally, at the design's size), becomes ink.
void outlineFigure(Canvas& c) {
    const Canvas before = c;
    // The figure's room: inside the frame, above the middle line.
    const auto inRoom = [&](int x, int y) {
        const double u = c.designX(x), v = c.designY(y);
        return u >= kFrameLeft + 1 && u < kCardWidth - 1 - kFrameLeft && v >= kFrameTop + 1 &&
               v < kMid + 1;
    };
    const auto coloured = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < c.width() && y < c.height() && inRoom(x, y) &&
               before.at(x, y) != White && before.at(x, y) != Black;
    };
    // The pixels around one that lie within a design pixel of it, and at least the four next
    // to it.
    std::vector<std::pair<int, int>> reach;
    const int across = std::max(1, static_cast<int>(c.scaleX()));
    const int down = std::max(1, static_cast<int>(c.scaleY()));
    for (int dy = -down; dy <= down; ++dy)
        for (int dx = -across; dx <= across; ++dx) {
            const double u = dx / c.scaleX(), v = dy / c.scaleY();
            if ((dx || dy) && (u * u + v * v <= 1.0 || std::abs(dx) + std::abs(dy) == 1))
                reach.emplace_back(dx, dy);
        }
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            if (!inRoom(x, y) || before.at(x, y) != White) continue;
            for (const auto& [dx, dy] : reach)
                if (coloured(x + dx, y + dy)) {
                    c.set(x, y, Black);
                    break;
                }
        }
}

} // namespace

Canvas renderCourt(char rank, Suit suit, PictureSize size) {
    Canvas c(kCardWidth, kCardHeight, size.width, size.height, kPalette, White);
    const std::uint8_t ink = isRed(suit) ? Red : Black;
    // Each suit dresses its court differently so a J of spades is not a J of clubs at a glance.
    const Robe robes[] = {{Blue, Red}, {Green, Red}, {Red, Blue}, {Red, Green}};
    const Robe robe = robes[static_cast<int>(suit)];
    if (rank == 'K')
        drawKing(c, robe);
    else if (rank == 'Q')
        drawQueen(c, robe);
    else
        drawJack(c, robe);
    outlineFigure(c);
    fillRect(c, kFrameLeft, kMid, kCardWidth - 1 - kFrameLeft, kMid, Black);
    drawPip(c, suit, {18.5, 12.5}, 4.0, false, ink);
    roundedBox(c, kFrameLeft, kFrameTop, kCardWidth - 1 - kFrameLeft, kCardHeight - 1 - kFrameTop,
               0, Black, 1);
    drawIndex(c, std::string(1, rank), suit, ink);
    c.copyHalfTurn(0, 0, kCardWidth - 1, kMid);
    drawOutline(c, Black, White);
    return c;
}

Canvas renderBack(PictureSize size) {
    Canvas c(kCardWidth, kCardHeight, size.width, size.height, kPalette, White);
    fillRect(c, 4, 4, kCardWidth - 5, kCardHeight - 5, DarkRed);
    // A diamond lattice with a dot in each diamond, counted from the centre pixel so the
    // pattern sits square on the card. A line holds the points whose diagonal coordinate,
    // u + v or u - v, lies within half a design pixel of a multiple of 8 (at the design's size,
    // one pixel a row); a dot, about a design pixel across, sits midway between four lines.
    const auto onLattice = [](double x, double y) {
        const double u = x - (kCardWidth / 2 + 0.5), v = y - (kCardHeight / 2 + 0.5);
        // How far a diagonal coordinate lies from the nearest multiple of 8.
        const auto offLine = [](double d) { return d - 8 * std::floor(d / 8 + 0.5); };
        const double a = offLine(u + v), b = offLine(u - v);
        const double da = offLine(u + v - 4), db = offLine(u - v - 4);
        return (a >= -0.5 && a < 0.5) || (b >= -0.5 && b < 0.5) || da * da + db * db < 0.7;
    };
    c.fillWhere(4, 4, kCardWidth - 5, kCardHeight - 5, Red, onLattice);
    roundedBox(c, 3, 3, kCardWidth - 4, kCardHeight - 4, 2.5, Red, 1);
    drawOutline(c, Black, White);
    return c;
}

} // namespace art
