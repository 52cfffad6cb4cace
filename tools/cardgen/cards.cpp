/*
 * Turns a card name into a finished picture and lays the whole deck out on one sheet. renderCard
 * matches the name against the rank and suit tables, then hands over to renderBack, renderCourt or
 * the local renderPipCard. allCardNames builds its names from the same tables, so the two agree,
 * and renderSheet walks that list.
 */
#include "cards.h"

#include "face.h"
#include "glyphs.h"
#include "suits.h"

#include <algorithm>
#include <stdexcept>

namespace cardgen {

const char* const kBackName = "RUB10";

namespace {

// Position carries meaning: 0 to 8 are the number cards, 9 to 11 the courts and 12 the ace.
// renderCard and renderPipCard both rely on it.
const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
// Runs parallel to kSuitLetters: letter 'T' at position 1 means Suit::Clubs at position 1.
const Suit kSuits[] = {Suit::Spades, Suit::Clubs, Suit::Hearts, Suit::Diamonds};
const char kSuitLetters[] = {'P', 'T', 'C', 'B'};

constexpr double kRadius = 4.5;
// At this size a pip covers at most 11 pixels across while the columns are 12 apart, so a blank
// column keeps neighbours from merging.
constexpr double kPipHalf = 5.5;
constexpr double kAceHalf = 14.0;
constexpr std::uint8_t kInk = 0, kPaper = 1;

// Pip columns left, centre, right and the top pip row; the rest follows by symmetry.
constexpr double kColumns[] = {23.5, 35.5, 47.5};
constexpr double kTopRow = 17.5;
constexpr double kRowSpan = kCardHeight - 2 * kTopRow;

struct PipSpot {
    int column;  // index into kColumns
    int twelfth; // height from the top row to the bottom row, in twelfths
};

// The usual arrangement: outer columns split in halves or thirds, the centre column fills in.
const std::vector<PipSpot>& pipLayout(int count) {
    static const std::vector<PipSpot> layouts[] = {
        {{1, 0}, {1, 12}},
        {{1, 0}, {1, 6}, {1, 12}},
        {{0, 0}, {2, 0}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {1, 6}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {0, 6}, {2, 6}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {1, 3}, {0, 6}, {2, 6}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {1, 3}, {0, 6}, {2, 6}, {1, 9}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {0, 4}, {2, 4}, {1, 6}, {0, 8}, {2, 8}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {1, 2}, {0, 4}, {2, 4}, {0, 8}, {2, 8}, {1, 10}, {0, 12}, {2, 12}},
    };
    // Only counts 2 to 10 have a layout; renderPipCard deals with the ace before coming here.
    return layouts[count - 2];
}

// Pip centres sit on pixel centres so every pip rasterises to the same shape, and a lower pip is
// the exact half-turn image of its upper partner.
double rowOf(int twelfth) {
    // Lower rows are mirrored, not computed, so rounding cannot break the symmetry: twelfth 4
    // gives 37.83, cut to 37.5, and twelfth 8 gives 96 - 37.5 = 58.5.
    if (twelfth > 6) return kCardHeight - rowOf(12 - twelfth);
    // The true middle, 48, is a pixel boundary, so the row moves up to the centre of pixel row 47.
    if (twelfth == 6) return kCardHeight / 2 - 0.5;
    return static_cast<int>(kTopRow + kRowSpan * twelfth / 12) + 0.5;
}

Canvas renderPipCard(int rankIndex, Suit suit) {
    const Rgb white{255, 255, 255};
    const Rgb ink = isRed(suit) ? Rgb{255, 0, 0} : Rgb{0, 0, 0};
    Canvas c(kCardWidth, kCardHeight, {ink, white}, kPaper);
    drawOutline(c, kInk, kPaper);
    drawIndex(c, kRanks[rankIndex], suit, kInk);
    const int count = rankIndex + 2;
    // renderCard sends courts elsewhere, so a count above 10 is the ace: index 12 gives 14.
    if (count > 10) {
        drawPip(c, suit, {kCardWidth / 2.0, kCardHeight / 2 - 0.5}, kAceHalf, false, kInk);
        return c;
    }
    for (const PipSpot& spot : pipLayout(count))
        drawPip(c, suit, {kColumns[spot.column], rowOf(spot.twelfth)}, kPipHalf, spot.twelfth > 6,
                kInk);
    return c;
}

} // namespace

void drawOutline(Canvas& c, std::uint8_t ink, std::uint8_t paper) {
    outsideRoundedBox(c, 0, 0, c.width() - 1, c.height() - 1, kRadius, paper);
    roundedBox(c, 0, 0, c.width() - 1, c.height() - 1, kRadius, ink, 1);
}

void drawIndex(Canvas& c, const std::string& rank, Suit suit, std::uint8_t ink) {
    const int width = textWidth(rank);
    // "10" is 10 pixels wide, so 6 - 5 = 1 is raised to 2 and the text ends at column 11, the last
    // one copied below.
    drawText(c, rank, std::max(2, 6 - width / 2), 4, ink);
    drawPip(c, suit, {6.5, 17.5}, 4.5, false, ink);
    c.copyHalfTurn(1, 1, 11, 22);
}

std::vector<std::string> allCardNames() {
    std::vector<std::string> names;
    for (char letter : kSuitLetters)
        for (const char* rank : kRanks) names.push_back(rank + std::string(1, letter));
    names.emplace_back(kBackName);
    return names;
}

Canvas renderCard(const std::string& name) {
    if (name == kBackName) return renderBack();
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 13; ++r)
            if (name == kRanks[r] + std::string(1, kSuitLetters[s]))
                return r >= 9 && r <= 11 ? renderCourt(kRanks[r][0], kSuits[s])
                                         : renderPipCard(r, kSuits[s]);
    throw std::invalid_argument("unknown card name: " + name);
}

RgbImage renderSheet() {
    constexpr int kColumnsPerRow = 13, kGap = 4;
    const std::vector<std::string> names = allCardNames();
    // Rounds up: 53 names take (53 + 12) / 13 = 5 rows.
    const int rows = (static_cast<int>(names.size()) + kColumnsPerRow - 1) / kColumnsPerRow;
    RgbImage sheet;
    sheet.width = kColumnsPerRow * (kCardWidth + kGap) + kGap;
    sheet.height = rows * (kCardHeight + kGap) + kGap;
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height), Rgb{0, 128, 0});
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Canvas card = renderCard(names[i]);
        // Card 21 lands in column 8, row 1: left is 4 + 8 * 75 = 604 and top is 4 + 100 = 104.
        const int left = kGap + static_cast<int>(i % kColumnsPerRow) * (kCardWidth + kGap);
        const int top = kGap + static_cast<int>(i / kColumnsPerRow) * (kCardHeight + kGap);
        for (int y = 0; y < kCardHeight; ++y)
            for (int x = 0; x < kCardWidth; ++x)
                sheet.pixels[static_cast<std::size_t>((top + y) * sheet.width + left + x)] =
                    card.rgbAt(x, y);
    }
    return sheet;
}

} // namespace cardgen
