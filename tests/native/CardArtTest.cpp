// The card pictures as the game draws them at each of Windows' scales, 100 % to 300 %: the
// layout's size, the card's parts where the design puts them, and drawn for the size rather
// than enlarged from the 96 dpi picture. That one is held to resources/cards by
// tools/cardgen's tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "art/CardArt.h"
#include "common/Scale.h"
#include "double/Cards.h"

namespace {

// 100 % to 300 %.
const std::vector<int> WindowsScales = {96, 120, 144, 168, 192, 216, 240, 288};
const art::Rgb CardWhite{255, 255, 255}, CardBlack{0, 0, 0}, CardRed{255, 0, 0};

const art::Canvas& Drawn(const std::string& name, int dpi) {
    static std::map<std::pair<std::string, int>, art::Canvas> drawn;
    auto found = drawn.find({name, dpi});
    if (found == drawn.end())
        found = drawn.emplace(std::pair{name, dpi}, art::renderCard(name, dpi)).first;
    return found->second;
}

char RankOf(const std::string& name) {
    return name.size() == 3 ? 'T' : name[0];
}
bool IsCourt(const std::string& name) {
    return std::string("JQK").find(RankOf(name)) != std::string::npos;
}
art::Rgb InkOf(const std::string& name) {
    return name.back() == 'C' || name.back() == 'B' ? CardRed : CardBlack;
}

// Whether pixel x of the picture lies in the design's columns [from, to), and so for rows.
bool Across(const art::Canvas& c, int x, double from, double to) {
    return c.designX(x) >= from && c.designX(x) < to;
}
bool Down(const art::Canvas& c, int y, double from, double to) {
    return c.designY(y) >= from && c.designY(y) < to;
}

std::vector<std::string> Faces() {
    return {CardNames.begin(), CardNames.end()};
}
std::vector<std::string> PipCards() {
    std::vector<std::string> names;
    for (const std::string& name : Faces())
        if (!IsCourt(name)) names.push_back(name);
    return names;
}

using TCardAtScale = std::tuple<std::string, int>;
class CardAtScale : public testing::TestWithParam<TCardAtScale> {
protected:
    const std::string& Name() const { return std::get<0>(GetParam()); }
    int Dpi() const { return std::get<1>(GetParam()); }
    const art::Canvas& Picture() const { return Drawn(Name(), Dpi()); }
};
class CardAboveDesignScale : public CardAtScale {};
class FaceAtScale : public CardAtScale {};
class PipCardAtScale : public CardAtScale {};

TEST_P(CardAtScale, IsTheLayoutsSizeAndItsCornersAreCutOffByTheRoundedEdge) {
    const art::Canvas& p = Picture();
    ASSERT_EQ(p.width(), ScaleLength(71, Dpi()));
    ASSERT_EQ(p.height(), ScaleLength(96, Dpi()));
    const int right = p.width() - 1, bottom = p.height() - 1;
    for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
        EXPECT_EQ(p.rgbAt(x, y), CardWhite) << "outside the edge at " << x << ',' << y;
    for (auto [x, y] :
         {std::pair{right / 2, 0}, {0, bottom / 2}, {right, bottom / 2}, {right / 2, bottom}})
        EXPECT_NE(p.rgbAt(x, y), CardWhite) << "no edge at " << x << ',' << y;
}

// Above 100 % the picture is drawn at its size, not the 96 dpi one enlarged: it differs from
// that one's pixels stretched to the size (as a window that stretched bitmaps would show it),
// yet it is the same picture: the pixels that stand for a design pixel (their centres in it)
// show its colour, but for a few along the slants and curves.
TEST_P(CardAboveDesignScale, IsDrawnForItsSizeNotEnlarged) {
    const art::Canvas& p = Picture();
    const art::Canvas& design = Drawn(Name(), DesignDpi);
    int unlikeStretched = 0;
    std::vector<bool> shown(71 * 96);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const auto dx = static_cast<int>(p.designX(x)), dy = static_cast<int>(p.designY(y));
            const bool same = p.at(x, y) == design.at(dx, dy); // one palette at every size
            unlikeStretched += !same;
            if (same) shown[static_cast<size_t>(dy * 71 + dx)] = true;
        }
    EXPECT_GE(unlikeStretched, 40) << "pixels unlike the 96 dpi picture stretched";
    const auto unshown = std::count(shown.begin(), shown.end(), false);
    EXPECT_LE(unshown, 71 * 96 / 50) << "design pixels whose colour none of their pixels shows";
}

// The index ink has the suit colour and the bottom-right index is the top-left one turned
// (from the centre of the index's first design pixel: the card's rounded edge reaches nearer
// the corner at some sizes).
// Courts and the 2, 4 and 10 read the same either way up; the other ranks keep a middle row
// of upright pips, as real cards do.
TEST_P(FaceAtScale, IndexInSuitColourAndHalfTurnSymmetry) {
    const art::Canvas& p = Picture();
    const int right = p.width() - 1, bottom = p.height() - 1;
    int ink = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            if (!Across(p, x, 2.5, 12) || !Down(p, y, 2.5, 24) || p.rgbAt(x, y) == CardWhite)
                continue;
            ++ink;
            EXPECT_EQ(p.rgbAt(x, y), InkOf(Name())) << "index pixel " << x << ',' << y;
            EXPECT_EQ(p.rgbAt(right - x, bottom - y), p.rgbAt(x, y))
                << "turned index " << x << ',' << y;
        }
    EXPECT_GE(ink, 40 * p.scaleX() * p.scaleY()) << "index too faint";
    const bool symmetric =
        IsCourt(Name()) || std::string("24T").find(RankOf(Name())) != std::string::npos;
    int mismatches = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) mismatches += p.at(x, y) != p.at(right - x, bottom - y);
    if (symmetric) {
        EXPECT_EQ(mismatches, 0) << "pixels that differ from the half-turned card";
    } else {
        EXPECT_GT(mismatches, 0) << "a middle pip should stand upright";
    }
}

// Counts the separate blobs of ink between the index columns: one per pip, so a misplaced or
// overlapping pip shows up as a wrong count.
int PipBlobs(const art::Canvas& p) {
    std::vector<bool> ink(static_cast<size_t>(p.width() * p.height()));
    const auto index = [&](int x, int y) { return static_cast<size_t>(y * p.width() + x); };
    for (int y = 0; y < p.height(); ++y) {
        if (!Down(p, y, 1, 95)) continue;
        for (int x = 0; x < p.width(); ++x)
            ink[index(x, y)] = p.rgbAt(x, y) != CardWhite && Across(p, x, 13, 58);
    }
    const auto inked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < p.width() && y < p.height() && ink[index(x, y)];
    };
    int blobs = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            if (!ink[index(x, y)]) continue;
            ++blobs;
            ink[index(x, y)] = false; // counted, as is every pixel once it is on the list
            std::vector<std::pair<int, int>> todo{{x, y}};
            while (!todo.empty()) {
                const auto [cx, cy] = todo.back();
                todo.pop_back();
                for (const auto& [nx, ny] :
                     {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}})
                    if (inked(nx, ny)) {
                        ink[index(nx, ny)] = false;
                        todo.emplace_back(nx, ny);
                    }
            }
        }
    return blobs;
}

TEST_P(PipCardAtScale, HasOnePipPerRankAndAnAceHasInkAtItsCentre) {
    const art::Canvas& p = Picture();
    const char rank = RankOf(Name());
    const int expected = rank == 'A' ? 1 : rank == 'T' ? 10 : rank - '0';
    EXPECT_EQ(PipBlobs(p), expected);
    if (rank == 'A') {
        EXPECT_EQ(p.rgbAt(p.width() / 2, p.height() / 2 - 1), InkOf(Name()))
            << "no ink at the centre of the ace";
    }
}

std::string CaseName(const testing::TestParamInfo<TCardAtScale>& info) {
    return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param)) + "dpi";
}

INSTANTIATE_TEST_SUITE_P(Cards, CardAtScale,
                         testing::Combine(testing::ValuesIn(art::allCardNames()),
                                          testing::ValuesIn(WindowsScales)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Cards, CardAboveDesignScale,
                         testing::Combine(testing::ValuesIn(art::allCardNames()),
                                          testing::ValuesIn(std::vector<int>(
                                              WindowsScales.begin() + 1, WindowsScales.end()))),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Cards, FaceAtScale,
                         testing::Combine(testing::ValuesIn(Faces()),
                                          testing::ValuesIn(WindowsScales)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Cards, PipCardAtScale,
                         testing::Combine(testing::ValuesIn(PipCards()),
                                          testing::ValuesIn(WindowsScales)),
                         CaseName);

TEST(CardArt, NamesAreTheDecksThenTheBackAndOthersAreRefused) {
    const std::vector<std::string> names = art::allCardNames();
    ASSERT_EQ(names.size(), 53u);
    EXPECT_EQ(names.front(), "2P");
    EXPECT_EQ(names.back(), CardBack);
    for (const std::string& name : names) EXPECT_TRUE(art::isCardName(name)) << name;
    for (const char* other : {"", "1P", "AX", "RUB", "2p"}) {
        EXPECT_FALSE(art::isCardName(other)) << other;
        EXPECT_THROW(art::renderCard(other), std::invalid_argument) << other;
    }
}

} // namespace
