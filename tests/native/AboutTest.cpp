#include <gtest/gtest.h>

#include <cstdio>

#include "app/About.h"
#include "machine/Odds.h"

// The version resource takes the same CMake project version, so the two cannot disagree;
// About shows it as the caption does.
TEST(About, ShowsTheVersionAsTheCaptionDoes) {
    EXPECT_EQ(ShownVersion(), "v. 1.00");
    EXPECT_EQ(AboutText().rfind("Tarvel v. 1.00\n", 0), 0u) << AboutText();
}

TEST(About, ShowsTheReturnOfEveryLineSetting) {
    const std::string text = AboutText();
    const TWindowTally tally = TallyWindows();
    for (int lines = 1; lines <= 8; ++lines) {
        char row[64];
        std::snprintf(row, sizeof row, "\n%d line%s:\t%.2f %%\n", lines, lines == 1 ? "" : "s",
                      ReturnToPlayer(tally, lines).Percent());
        EXPECT_NE(text.find(row), std::string::npos) << row << "missing from\n" << text;
    }
    // The two ends of the range, as the par sheet gives them.
    EXPECT_NE(text.find("\n1 line:\t263.10 %\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n8 lines:\t171.67 %\n"), std::string::npos) << text;
}
