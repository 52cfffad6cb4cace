// Checks the card pictures through their BMP bytes, decoded here independently of the writer.
#include "art/CardArt.h"
#include "bmp.h"
#include "double/Cards.h"
#include "sheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace art {
// Lets failure messages show colours as (r,g,b) instead of raw bytes.
void PrintTo(const Rgb& c, std::ostream* os) {
    *os << '(' << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << ')';
}
} // namespace art

namespace {

using art::Rgb;
using Bytes = std::vector<std::uint8_t>;

constexpr int kW = art::kCardWidth, kH = art::kCardHeight;
const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0};

// Reads `size` bytes (at most 4) as a little-endian number, starting from the highest: 76 00 in
// hex gives 0x0076 = 118. The checked at() makes a short buffer throw instead of being read past
// its end.
std::uint32_t le(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | b.at(at + static_cast<std::size_t>(i));
    return v;
}

struct Picture {
    int bpp = 0;
    std::vector<Rgb> palette;
    std::vector<Rgb> pixels; // top row first
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kW + x)]; }
};

// Takes the size as kW x kH rather than from the header, so it suits only single cards at the
// default resolution. The palette follows the 14-byte file header and the 40-byte info header,
// hence offset 54.
Picture decode(const Bytes& b) {
    Picture p;
    p.bpp = static_cast<int>(le(b, 28, 2));
    // Palette entries are four bytes in the order blue, green, red, unused, so they are picked in
    // reverse.
    for (std::uint32_t i = 0; i < le(b, 46, 4); ++i)
        p.palette.push_back({b.at(54 + 4 * i + 2), b.at(54 + 4 * i + 1), b.at(54 + 4 * i)});
    // Rows are padded to whole 4-byte units: 71 pixels take 12 bytes at 1 bit each and 36 bytes at
    // 4 bits.
    const std::size_t stride = (static_cast<std::size_t>(kW * p.bpp) + 31) / 32 * 4;
    for (int y = 0; y < kH; ++y) {
        // The file stores the bottom row first; counting back from kH - 1 yields the top row
        // first.
        const std::size_t row = le(b, 10, 4) + stride * static_cast<std::size_t>(kH - 1 - y);
        for (int x = 0; x < kW; ++x) {
            const int bit = x * p.bpp;
            // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 1 starts at
            // bit 4, so the shift is 8 - 4 - 4 = 0 and the low half is read.
            const int shift = 8 - p.bpp - bit % 8;
            const int mask = (1 << p.bpp) - 1;
            p.pixels.push_back(p.palette.at(b.at(row + bit / 8) >> shift & mask));
        }
    }
    return p;
}

Bytes generated(const std::string& name) {
    return cardgen::encodeBmp(art::renderCard(name));
}

// Each card is rendered and decoded once. Map insertions leave earlier references valid, so a test
// may hold two pictures at a time.
const Picture& picture(const std::string& name) {
    static std::map<std::string, Picture> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, decode(generated(name))).first;
    return it->second;
}

bool isBack(const std::string& name) {
    return name == CardBack;
}
// Only the tens have three characters, so "10T" gives 'T'. The back gives 'R', which isCourt()
// rejects.
char rankOf(const std::string& name) {
    return name.size() == 3 ? 'T' : name[0];
}
char suitOf(const std::string& name) {
    return name.back();
}
bool isCourt(const std::string& name) {
    return std::string("JQK").find(rankOf(name)) != std::string::npos;
}
Rgb inkOf(const std::string& name) {
    return suitOf(name) == 'C' || suitOf(name) == 'B' ? kRed : kBlack;
}

class EveryCard : public testing::TestWithParam<std::string> {};

// Compares whole files, so a changed header or palette order fails even when the picture looks the
// same.
TEST_P(EveryCard, EqualsTheCommittedFile) {
    const std::string path = std::string(CARDGEN_CARDS_DIR) + "/" + GetParam() + ".bmp";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "missing " << path;
    const Bytes committed{std::istreambuf_iterator<char>(file), {}};
    EXPECT_TRUE(committed == generated(GetParam()))
        << path << " is stale: rebuild the `cards` target and commit the result";
}

TEST_P(EveryCard, HeaderDescribesA71x96PalettedBitmap) {
    const Bytes b = generated(GetParam());
    // Number cards and aces need just ink and white: 54 + 8 + 12 * 96 = 1214 bytes. Courts and the
    // back carry sixteen colours: 54 + 64 + 36 * 96 = 3574 bytes.
    const bool twoColour = !isBack(GetParam()) && !isCourt(GetParam());
    const std::uint32_t bpp = twoColour ? 1 : 4, colours = twoColour ? 2 : 16;
    const std::uint32_t stride = (71 * bpp + 31) / 32 * 4;
    EXPECT_EQ(b.at(0), 'B');
    EXPECT_EQ(b.at(1), 'M');
    EXPECT_EQ(le(b, 2, 4), b.size()) << "bfSize";
    EXPECT_EQ(le(b, 10, 4), 54 + 4 * colours) << "bfOffBits";
    EXPECT_EQ(le(b, 14, 4), 40u) << "biSize";
    EXPECT_EQ(le(b, 18, 4), 71u) << "biWidth";
    EXPECT_EQ(le(b, 22, 4), 96u) << "biHeight (positive: bottom-up)";
    EXPECT_EQ(le(b, 26, 2), 1u) << "biPlanes";
    EXPECT_EQ(le(b, 28, 2), bpp) << "biBitCount";
    EXPECT_EQ(le(b, 30, 4), 0u) << "biCompression";
    EXPECT_EQ(le(b, 34, 4), stride * 96) << "biSizeImage";
    EXPECT_EQ(le(b, 46, 4), colours) << "biClrUsed";
    EXPECT_EQ(b.size(), 54 + 4 * colours + stride * 96);
    const Picture& p = picture(GetParam());
    if (twoColour) {
        EXPECT_EQ(p.palette[0], inkOf(GetParam()));
        EXPECT_EQ(p.palette[1], kWhite);
    } else {
        EXPECT_EQ(p.palette[0], kWhite);
        EXPECT_EQ(p.palette[1], kBlack);
        EXPECT_EQ(p.palette[2], kRed);
    }
}

// Compares resolved colours, not palette indices, so cards that differ only in ink count as
// different.
TEST_P(EveryCard, DiffersFromEveryOtherCard) {
    for (const std::string& other : art::allCardNames()) {
        if (other != GetParam()) {
            EXPECT_FALSE(picture(GetParam()).pixels == picture(other).pixels)
                << "same as " << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, EveryCard, testing::ValuesIn(art::allCardNames()));

TEST(CardNames, AreTheFiftyTwoFacesThenTheBack) {
    const std::vector<std::string> names = art::allCardNames();
    ASSERT_EQ(names.size(), 53u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 53u);
    EXPECT_EQ(names.front(), "2P");
    // Suits are 13 names apart and start at 2, so the ten of clubs is at 13 + 8 = 21.
    EXPECT_EQ(names[21], "10T");
    EXPECT_EQ(names[38], "AC");
    EXPECT_EQ(names[51], "AB");
    EXPECT_EQ(names.back(), "RUB10");
    EXPECT_THROW(art::renderCard("1P"), std::invalid_argument);
}

TEST(Sheet, ShowsEachCardInItsCell) {
    const cardgen::RgbImage sheet = cardgen::renderSheet();
    ASSERT_EQ(sheet.width, 13 * 75 + 4);
    ASSERT_EQ(sheet.height, 5 * 100 + 4);
    // Column and row are the name's index modulo and divided by 13: "KB" is 50, giving 11 and 3. A
    // cell is 75 x 100, card plus gap.
    for (auto [name, col, row] :
         {std::tuple{"2P", 0, 0}, {"AT", 12, 1}, {"KB", 11, 3}, {"RUB10", 0, 4}}) {
        // Counting mismatches reports one failure per card instead of up to 6816, one for each
        // pixel.
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                wrong +=
                    sheet.pixels[static_cast<std::size_t>((4 + row * 100 + y) * sheet.width + 4 +
                                                          col * 75 + x)] != picture(name).at(x, y);
        EXPECT_EQ(wrong, 0) << name;
    }
}

} // namespace
