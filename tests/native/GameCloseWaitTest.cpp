#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/GameCloseWait.h"

namespace {
struct GameCloseWaitCase {
    const wchar_t* Asked;
    uint32_t Wait;
};

std::string AskedText(const wchar_t* text) {
    std::string shown = "\"";
    for (const wchar_t* c = text; *c; ++c)
        shown += *c >= 32 && *c < 127 ? std::string(1, static_cast<char>(*c))
                                      : "\\x" + std::to_string(static_cast<unsigned>(*c));
    return shown + "\"";
}

void PrintTo(const GameCloseWaitCase& c, std::ostream* out) {
    *out << AskedText(c.Asked);
}

class GameCloseWaitTable : public testing::TestWithParam<GameCloseWaitCase> {};

TEST_P(GameCloseWaitTable, IsAWholeNumberOfMillisecondsUpToTenMinutesOrElseTheDefault) {
    EXPECT_EQ(GameCloseWait(GetParam().Asked), GetParam().Wait)
        << "GAMECLOSEWAIT=" << AskedText(GetParam().Asked);
}

constexpr uint32_t TheDefault = DefaultGameCloseWait;

const GameCloseWaitCase CloseWaitCases[] = {
    {L"", TheDefault},
    {L"0", 0}, // at once: the game is still asked first
    {L"1", 1},
    {L"1000", 1000},
    {L"20000", 20000},
    {L"0001000", 1000},
    {L"600000", 600000},
    {L"600001", TheDefault},
    {L"999999", TheDefault},
    {L"4294967295", TheDefault},           // the most a DWORD holds
    {L"4294967296", TheDefault},           // one more wraps to 0 in 32 bits
    {L"18446744073709551616", TheDefault}, // one more than 64 bits hold
    {L"99999999999999999999999999999999", TheDefault},
    {L"-1", TheDefault}, // read as unsigned: 49 days
    {L"-0", TheDefault},
    {L"+1000", TheDefault},
    {L"20s", TheDefault}, // read as its digits: 20 ms
    {L"1e3", TheDefault},
    {L"1.5", TheDefault},
    {L"1,000", TheDefault},
    {L"0x10", TheDefault},
    {L" 1000", TheDefault},
    {L"1000 ", TheDefault},
    {L"abc", TheDefault},
    {L"\x0661\x0660\x0660\x0660", TheDefault}, // Arabic-Indic digits
    {L"\xFF11\xFF10\xFF10\xFF10", TheDefault}, // full-width digits
};

INSTANTIATE_TEST_SUITE_P(Asked, GameCloseWaitTable, testing::ValuesIn(CloseWaitCases));
} // namespace
