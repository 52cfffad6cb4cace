/*
 * Checks three conversions: NumText writes an int32_t as decimal digits padded with five blanks,
 * Trimmed strips the blanks at both ends, and GroupedNumText writes an int64_t with commas and no
 * padding. Tables of value and text pairs drive the first and last, and Trimmed is also run on
 * NumText's output.
 */
#include <gtest/gtest.h>

#include <climits>

#include "common/NumText.h"

struct NumTextCase {
    int32_t Value;
    const char* Text;
};

class NumTextTable : public testing::TestWithParam<NumTextCase> {};

TEST_P(NumTextTable, DecimalFollowedByFiveBlanks) {
    const auto& c = GetParam();
    EXPECT_EQ(NumText(c.Value), std::string(c.Text) + "     ") << "value " << c.Value;
    EXPECT_EQ(Trimmed(NumText(c.Value)), c.Text) << "value " << c.Value;
}

INSTANTIATE_TEST_SUITE_P(Values, NumTextTable,
                         testing::Values(NumTextCase{0, "0"}, NumTextCase{42, "42"},
                                         NumTextCase{-1, "-1"}, NumTextCase{-630, "-630"},
                                         NumTextCase{1000000, "1000000"},
                                         NumTextCase{INT32_MAX, "2147483647"},
                                         NumTextCase{INT32_MIN, "-2147483648"}));

// Blanks between other characters must survive, so "- 200x2     " keeps the one after its minus
// sign, while a string of blanks alone comes out empty.
TEST(Trimmed, RemovesOnlyOuterBlanks) {
    EXPECT_EQ(Trimmed("  8x6=48     "), "8x6=48");
    EXPECT_EQ(Trimmed("- 200x2     "), "- 200x2");
    EXPECT_EQ(Trimmed("a b"), "a b");
    EXPECT_EQ(Trimmed("           "), "");
    EXPECT_EQ(Trimmed(""), "");
}

struct GroupedCase {
    int64_t Value;
    const char* Text;
};

class GroupedNumTexts : public testing::TestWithParam<GroupedCase> {};

TEST_P(GroupedNumTexts, SetTheThousandsApart) {
    EXPECT_EQ(GroupedNumText(GetParam().Value), GetParam().Text) << GetParam().Value;
}

// 999 and 1000 lie on either side of the first comma. -100000 has exactly six digits, so counting
// the sign as a digit would give "-,100,000".
INSTANTIATE_TEST_SUITE_P(Values, GroupedNumTexts,
                         testing::Values(GroupedCase{0, "0"}, GroupedCase{999, "999"},
                                         GroupedCase{1000, "1,000"}, GroupedCase{1268, "1,268"},
                                         GroupedCase{-1268, "-1,268"},
                                         GroupedCase{-100000, "-100,000"},
                                         GroupedCase{INT64_MAX, "9,223,372,036,854,775,807"},
                                         GroupedCase{INT64_MIN, "-9,223,372,036,854,775,808"}));
