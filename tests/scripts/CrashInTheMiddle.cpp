// The program scripts/run-gtest.sh is checked against: its middle test crashes, and so does
// one later. Each test notes its name in the file TARVEL_RAN names before anything else, so
// the check sees how often each one ran.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {
void NoteRun() {
    const char* file = std::getenv("TARVEL_RAN");
    ASSERT_NE(file, nullptr) << "TARVEL_RAN names no file";
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::ofstream ran(file, std::ios::app);
    ran << test.test_suite_name() << '.' << test.name() << '\n';
}
} // namespace

TEST(Before, One) {
    NoteRun();
}
TEST(Before, Two) {
    NoteRun();
}
TEST(Middle, Crashes) {
    NoteRun();
    std::abort();
}
TEST(Middle, After) {
    NoteRun();
}
TEST(Late, CrashesToo) {
    NoteRun();
    std::abort();
}
TEST(Late, Last) {
    NoteRun();
}
