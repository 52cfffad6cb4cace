// Checks the icon at each size it is drawn at: the three reels with their 7s stay apart and
// readable, the cabinet's edges fall on whole pixels, as a picture smoothed from another size
// would not have them, and no size is another's pixels enlarged or thinned out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "drawing.h"

namespace {

using icongen::Picture;
using icongen::Rgba;

Rgba Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {r, g, b, 255};
}

// The areas that black lines part, as boxes [left, right) x [top, bottom), with how
// much white each holds.
struct TArea {
    int left, top, right, bottom, white;
};
std::vector<TArea> ClosedAreas(const Picture& p) {
    const Rgba black = Opaque(0, 0, 0), white = Opaque(255, 255, 255);
    std::vector<bool> seen(p.pixels.size());
    const auto index = [&](int x, int y) { return static_cast<size_t>(y * p.size + x); };
    const auto open = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < p.size && y < p.size && !seen[index(x, y)] &&
               !(p.at(x, y) == black);
    };
    std::vector<TArea> areas;
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x) {
            if (!open(x, y)) continue;
            TArea area{x, y, x + 1, y + 1, 0};
            seen[index(x, y)] = true;
            std::vector<std::pair<int, int>> todo{{x, y}};
            while (!todo.empty()) {
                const auto [cx, cy] = todo.back();
                todo.pop_back();
                area = {std::min(area.left, cx), std::min(area.top, cy),
                        std::max(area.right, cx + 1), std::max(area.bottom, cy + 1),
                        area.white + (p.at(cx, cy) == white)};
                for (const auto& [nx, ny] :
                     {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}})
                    if (open(nx, ny)) {
                        seen[index(nx, ny)] = true;
                        todo.emplace_back(nx, ny);
                    }
            }
            areas.push_back(area);
        }
    return areas;
}

class IconSize : public testing::TestWithParam<int> {};

TEST_P(IconSize, ShowsThreeReelsSideBySideEachWithARedSeven) {
    const Picture p = icongen::DrawIcon(GetParam());
    ASSERT_EQ(p.size, GetParam());
    ASSERT_EQ(p.pixels.size(), static_cast<size_t>(p.size * p.size));
    std::vector<TArea> reels;
    for (const TArea& area : ClosedAreas(p))
        if (area.white && area.left > 0 && area.top > 0 && area.right < p.size)
            reels.push_back(area);
    ASSERT_EQ(reels.size(), 3u) << "areas with white in them, each closed by black";
    for (size_t i = 0; i < reels.size(); ++i) {
        const TArea& r = reels[i];
        EXPECT_EQ(r.top, reels[0].top) << "reel " << i;
        EXPECT_EQ(r.right - r.left, reels[0].right - reels[0].left) << "reel " << i;
        if (i) {
            EXPECT_GT(r.left, reels[i - 1].right) << "reel " << i << " apart from the last";
        }
        int red = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) red += p.at(x, y) == Opaque(255, 0, 0);
        EXPECT_GE(red, r.right - r.left) << "reel " << i << ": its 7's bar at least";
    }
}

// The cabinet's corner is transparent around it, its outline opaque black from the first
// column and row it covers, and the yellow inside it starts pure at the next pixel.
TEST_P(IconSize, EdgesFallOnWholePixelsAndTheRestIsTransparent) {
    const Picture p = icongen::DrawIcon(GetParam());
    const int top = static_cast<int>(std::lround(4 * p.size / 32.0));
    const int line = std::max(1, static_cast<int>(std::lround(p.size / 32.0)));
    EXPECT_EQ(p.at(0, 0).a, 0) << "above the cabinet";
    EXPECT_EQ(p.at(0, p.size - 1).a, 0) << "below the cabinet";
    for (int d = 0; d < line; ++d) {
        EXPECT_EQ(p.at(d, top + line + 1), Opaque(0, 0, 0)) << "its side, column " << d;
        EXPECT_EQ(p.at(line + 1, top + d), Opaque(0, 0, 0)) << "its top, row " << d;
    }
    EXPECT_EQ(p.at(line, top + line), Opaque(255, 255, 0)) << "the yellow inside";
    EXPECT_EQ(p.at(line - 1, top - 1).a, 0) << "outside its corner";
}

// No size is another one's pixels taken at its size, nearest first: each is drawn for itself.
TEST_P(IconSize, IsNoOtherSizeScaled) {
    const Picture p = icongen::DrawIcon(GetParam());
    for (int other : icongen::IconSizes) {
        if (other == GetParam()) continue;
        const Picture q = icongen::DrawIcon(other);
        int differ = 0;
        for (int y = 0; y < p.size; ++y)
            for (int x = 0; x < p.size; ++x)
                differ += !(p.at(x, y) == q.at(x * other / p.size, y * other / p.size));
        EXPECT_GE(differ, p.size * p.size / 50) << "pixels unlike the " << other << "-pixel icon";
    }
}

INSTANTIATE_TEST_SUITE_P(Icon, IconSize, testing::ValuesIn(icongen::IconSizes));

} // namespace
