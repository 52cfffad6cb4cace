#include "cards.h"
#include "face.h"

#include <string>
#include <vector>

namespace cardgen {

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
    c.set(33, eyeRow, Black);
    c.set(37, eyeRow, Black);
    fillRect(c, 34, 24, 36, 24, Red);
}

void drawKing(Canvas& c, Robe robe) {
    drawBody(c, robe);
    fillPolygon(c, {{kCx - 9, 30}, {kCx + 9, 30}, {kCx + 13, 35}, {kCx - 13, 35}}, Cream);
    for (int x = 26; x <= 45; x += 3) c.set(x, 32 + (x / 3) % 2 * 2, Black); // ermine tails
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
            if (x < 27 || x > 44) c.set(x, y, Gold);
    fillEllipse(c, kCx, 21.5, 8.6, 9.5, Gold);
    fillRect(c, 27, 22, 30, 33, Gold);
    fillRect(c, 41, 22, 44, 33, Gold);
    drawHead(c, 20);
    fillRect(c, 30, 11, 41, 13, Gold);
    fillEllipse(c, 31, 10, 1.6, 1.6, Gold);
    fillEllipse(c, kCx, 9, 1.6, 1.6, Gold);
    fillEllipse(c, 40, 10, 1.6, 1.6, Gold);
    c.set(35, 12, Blue);
    fillRect(c, 50, 23, 50, 41, Green); // a flower in her hand
    fillEllipse(c, 50.5, 21.5, 3, 3, Red);
    c.set(50, 21, Gold);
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

// Gives the figure black contours: any white pixel touching colour becomes ink.
void outlineFigure(Canvas& c) {
    const Canvas before = c;
    const auto coloured = [&](int x, int y) {
        return x > kFrameLeft && x < kCardWidth - 1 - kFrameLeft && y > kFrameTop && y <= kMid &&
               before.at(x, y) != White && before.at(x, y) != Black;
    };
    for (int y = kFrameTop + 1; y <= kMid; ++y)
        for (int x = kFrameLeft + 1; x < kCardWidth - 1 - kFrameLeft; ++x)
            if (before.at(x, y) == White && (coloured(x - 1, y) || coloured(x + 1, y) ||
                                             coloured(x, y - 1) || coloured(x, y + 1)))
                c.set(x, y, Black);
}

} // namespace

Canvas renderCourt(char rank, Suit suit) {
    Canvas c(kCardWidth, kCardHeight, kPalette, White);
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

Canvas renderBack() {
    Canvas c(kCardWidth, kCardHeight, kPalette, White);
    fillRect(c, 4, 4, kCardWidth - 5, kCardHeight - 5, DarkRed);
    // A diamond lattice with a dot in each diamond, counted from the centre pixel so the
    // pattern sits square on the card.
    const auto onLattice = [](double x, double y) {
        const auto wrap = [](int a) { return (a % 8 + 8) % 8; };
        const int u = static_cast<int>(x) - kCardWidth / 2,
                  v = static_cast<int>(y) - kCardHeight / 2;
        const int d1 = wrap(u + v), d2 = wrap(u - v);
        return d1 == 0 || d2 == 0 || (d1 == 4 && d2 == 4);
    };
    c.fillWhere(4, 4, kCardWidth - 5, kCardHeight - 5, Red, onLattice);
    roundedBox(c, 3, 3, kCardWidth - 4, kCardHeight - 4, 2.5, Red, 1);
    drawOutline(c, Black, White);
    return c;
}

} // namespace cardgen
