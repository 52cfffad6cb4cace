#include "art/CardArt.h"

#include <algorithm>
#include <stdexcept>

#include "art/Face.h"
#include "art/Glyphs.h"
#include "art/Suits.h"
#include "double/Cards.h"

namespace art {

namespace {

// In the order of the card numbers, thirteen cards a suit.
const Suit kSuits[] = {Suit::Spades, Suit::Clubs, Suit::Hearts, Suit::Diamonds};

constexpr double kRadius = 4.5;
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
    return layouts[count - 2];
}

// Pip centres sit on pixel centres so every pip rasterises to the same shape, and a lower pip is
// the exact half-turn image of its upper partner.
double rowOf(int twelfth) {
    if (twelfth > 6) return kCardHeight - rowOf(12 - twelfth);
    if (twelfth == 6) return kCardHeight / 2 - 0.5;
    return static_cast<int>(kTopRow + kRowSpan * twelfth / 12) + 0.5;
}

Canvas renderPipCard(const std::string& rank, int rankIndex, Suit suit, PictureSize size) {
    const Rgb white{255, 255, 255};
    const Rgb ink = isRed(suit) ? Rgb{255, 0, 0} : Rgb{0, 0, 0};
    Canvas c(kCardWidth, kCardHeight, size.width, size.height, {ink, white}, kPaper);
    drawOutline(c, kInk, kPaper);
    drawIndex(c, rank, suit, kInk);
    const int count = rankIndex + 2;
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
    outsideRoundedBox(c, 0, 0, kCardWidth - 1, kCardHeight - 1, kRadius, paper);
    roundedBox(c, 0, 0, kCardWidth - 1, kCardHeight - 1, kRadius, ink, 1);
}

void drawIndex(Canvas& c, const std::string& rank, Suit suit, std::uint8_t ink) {
    const int width = textWidth(rank);
    drawText(c, rank, std::max(2, 6 - width / 2), 4, ink);
    drawPip(c, suit, {6.5, 17.5}, 4.5, false, ink);
    c.copyHalfTurn(1, 1, 11, 22);
}

PictureSize cardSize(int dpi) {
    return {ScaleLength(kCardWidth, dpi), ScaleLength(kCardHeight, dpi)};
}

std::vector<std::string> allCardNames() {
    std::vector<std::string> names(CardNames.begin(), CardNames.end());
    names.emplace_back(CardBack);
    return names;
}

bool isCardName(const std::string& name) {
    return name == CardBack ||
           std::find(CardNames.begin(), CardNames.end(), name) != CardNames.end();
}

Canvas renderCard(const std::string& name, int dpi) {
    const PictureSize size = cardSize(dpi);
    if (size.width <= 0 || size.height <= 0) throw std::invalid_argument("no picture that small");
    if (name == CardBack) return renderBack(size);
    const auto found = std::find(CardNames.begin(), CardNames.end(), name);
    if (found == CardNames.end()) throw std::invalid_argument("unknown card name: " + name);
    const auto card = static_cast<int>(found - CardNames.begin());
    const Suit suit = kSuits[card / 13];
    const int rankIndex = card % 13; // 0 for a 2, up to 12 for an ace
    const std::string rank = name.substr(0, name.size() - 1);
    return rankIndex >= 9 && rankIndex <= 11 ? renderCourt(rank[0], suit, size)
                                             : renderPipCard(rank, rankIndex, suit, size);
}

} // namespace art
