/*
 * Checks how the platform helpers carry text between UTF-8 and Windows' UTF-16. One process-wide
 * variable is taken through unset, empty, Cyrillic and very long values, then unset again so that
 * nothing stays behind for a later test. The program's path is checked against the file system,
 * and a mixed Latin and Cyrillic text against its UTF-16 form and back.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/win32/base/Text.h"
#include "platform/win32/storage/Environment.h"

TEST(Environment, UnsetEmptyAndSetVariablesAreTold) {
    SetEnvironmentVariableW(L"TARVEL_TEST_VAR", nullptr);
    EXPECT_FALSE(EnvironmentVariable("TARVEL_TEST_VAR").has_value());

    SetEnvironmentVariableW(L"TARVEL_TEST_VAR", L"");
    EXPECT_EQ(EnvironmentVariable("TARVEL_TEST_VAR"), std::optional<std::string>(""))
        << "an empty value is set, not absent";

    SetEnvironmentVariableW(L"TARVEL_TEST_VAR", L"D:\\Tmp\\руб");
    EXPECT_EQ(EnvironmentVariable("TARVEL_TEST_VAR"), std::optional<std::string>("D:\\Tmp\\руб"));

    // Far longer than MAX_PATH (260), so a read into a path-sized buffer would fail or come back
    // short.
    const std::wstring longValue(5000, L'x');
    SetEnvironmentVariableW(L"TARVEL_TEST_VAR", longValue.c_str());
    EXPECT_EQ(EnvironmentVariable("TARVEL_TEST_VAR"), std::string(5000, 'x'));
    SetEnvironmentVariableW(L"TARVEL_TEST_VAR", nullptr);
}

TEST(Environment, ProgramPathNamesThisExecutable) {
    const std::string path = ProgramPath();
    ASSERT_GT(path.size(), 3u);
    EXPECT_EQ(path.substr(1, 2), ":\\") << path;
    const std::string tail = "tarvel_win32_tests.exe";
    ASSERT_GE(path.size(), tail.size());
    EXPECT_EQ(path.substr(path.size() - tail.size()), tail) << path;
    EXPECT_NE(GetFileAttributesW(Widen(path).c_str()), INVALID_FILE_ATTRIBUTES) << path;
}

TEST(Text, Utf8RoundTripsThroughUtf16) {
    const std::string text = "10 руб.";
    const std::wstring wide = Widen(text);
    EXPECT_EQ(wide, L"10 \x0440\x0443\x0431.");
    EXPECT_EQ(Narrow(wide), text);
    EXPECT_EQ(Widen(""), L"");
}
