// The README's section "How to play" is the text the game shows, written as Markdown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ReadmeSection.h"

TEST(Readme, HowToPlayIsTheGamesOwnText) {
    std::ifstream file(TARVEL_README, std::ios::binary);
    ASSERT_TRUE(file) << TARVEL_README;
    std::ostringstream readme;
    readme << file.rdbuf();
    const auto section = ReadmeSection(readme.str());
    ASSERT_TRUE(section) << "README.md has no section between " << SectionBegin << " and "
                         << SectionEnd;
    EXPECT_TRUE(*section == CurrentSection())
        << "README.md's section \"How to play\" is out of date: run "
           "tools/howtoplay/regenerate.sh";
}
