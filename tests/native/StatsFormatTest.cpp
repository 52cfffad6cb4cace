// The statistics' stored form: what is written comes back as it was, byte for byte, and a file
// whose figures disagree, or whose frame is broken, is refused with a fault that names the place.
#include <gtest/gtest.h>

#include <functional>

#include "stats/StatsFormat.h"
#include "support/ReferenceCrc.h"
#include "support/SampleStats.h"

namespace {
// Where things lie.
constexpr size_t BeganAt = 8, CountedAt = 19, ColumnAt = 33, CreditCountAt = 325;

// The fault is emptied first, so what it holds afterwards comes from this read and not from an
// earlier one.
std::optional<TStatistics> ReadStats(const TBytes& bytes, std::string& fault) {
    fault.clear();
    return DecodeStats(bytes, fault);
}

// What a start reads back: all but this run's column.
TStatistics StoredPart(TStatistics stats) {
    // The run's column is not stored, so a read gives it back empty. The parameter is a copy, and
    // the caller's statistics keep theirs.
    stats.Run = {};
    return stats;
}

TEST(StatsFormat, RoundTripsByteForByte) {
    const TStatistics stats = FullStats();
    ASSERT_FALSE(StatsFault(stats)) << *StatsFault(stats);
    const TBytes bytes = EncodeStats(stats);
    // A file without points takes 339 bytes. The sample adds 200 credit points of 12 bytes and 80
    // return points of 16: 339 + 2400 + 1280 = 4019.
    EXPECT_EQ(bytes.size(), 339u + 12 * 200 + 16 * 80);
    std::string fault;
    const auto read = ReadStats(bytes, fault);
    ASSERT_TRUE(read) << fault;
    EXPECT_TRUE(*read == StoredPart(stats));
    EXPECT_EQ(EncodeStats(*read), bytes);
}

TEST(StatsFormat, TheLayoutByteForByte) {
    const TBytes bytes = EncodeStats(FullStats());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "TVGS");
    EXPECT_EQ(bytes[4] | bytes[5] << 8, StatsFormatVersion);
    EXPECT_EQ(bytes[BeganAt] | bytes[BeganAt + 1] << 8, 2026);
    EXPECT_EQ(bytes[CountedAt], 1);
    // Numbers are stored low byte first: 1300 is 0x0514, so 0x14 comes first, then 0x05, and the
    // six higher bytes are 0.
    EXPECT_EQ(bytes[ColumnAt] | bytes[ColumnAt + 1] << 8, 1300); // all time's spins, 64 bits
    for (size_t i = 2; i < 8; ++i) EXPECT_EQ(bytes[ColumnAt + i], 0);
    EXPECT_EQ(bytes[CreditCountAt], 200);
    const size_t end = bytes.size() - 4;
    // The checksum covers all bytes before it and fills the last four, low byte first.
    const uint32_t crc = ReferenceCrc32(bytes.data(), end);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bytes[end + i], static_cast<uint8_t>(crc >> (8 * i)));
}

TEST(StatsFormat, TheLargestFiguresRoundTrip) {
    TStatistics stats = TStatistics::StartingAt({}, {30827, 12, 31, 23, 59, 59});
    stats.Cursor = {INT32_MAX, true, INT32_MAX, true, INT32_MAX, INT32_MAX};
    TStatsColumn& c = stats.AllTime;
    // Spins must equal the spins of the line settings plus the unseen ones. Making all of them
    // unseen lets the largest count stand while every line setting stays at zero.
    c.Spins = c.Unseen = c.UnknownPicks = c.CoinsIn = c.PaidOut = MostCount;
    stats.Now = {INT32_MAX, INT32_MAX, INT32_MAX};
    stats.Credits.assign(CreditTrailLength, {INT32_MAX, INT32_MAX, INT32_MAX});
    std::string fault;
    const auto read = ReadStats(EncodeStats(stats), fault);
    ASSERT_TRUE(read) << fault;
    EXPECT_TRUE(*read == stats);
}

struct StatsDamage {
    const char* Name;
    std::function<void(TStatistics&)> Change;
    const char* Fault;
};

void PrintTo(const StatsDamage& d, std::ostream* os) {
    *os << d.Name;
}

// The sample has 1300 spins, 10 of them unseen, so hits may reach 1290. Line setting 8 played 1000
// spins at 8 or more each, so a bet of 7999 is too small. Six doublings make 64 times a win, a
// gain of 63 times, so 30000 won can gain 1890000 at most. One return point every 16 of 1290 spins
// makes 80. Places named in a fault count from 1: Returns[5] is return point 6.
const StatsDamage StatsDamages[] = {
    {"HitsPastTheSpinsSeen", [](TStatistics& s) { s.AllTime.Hits = 1291; },
     "all time: Hits = 1291"},
    {"UnseenPastTheSpins", [](TStatistics& s) { s.AllTime.Unseen = 1301; },
     "all time: Unseen = 1301"},
    {"SpinsTheSettingsDidNotPlay", [](TStatistics& s) { s.AllTime.Spins = 1301; },
     "all time: Spins = 1301, not the spins of the line settings and those unseen"},
    {"ABetNoMultiplierMakes", [](TStatistics& s) { s.AllTime.Lines[7].Bet = 7999; },
     "all time: line setting 8 Bet = 7999, not what 1000 spins bet"},
    {"ABetPastSixTimes", [](TStatistics& s) { s.AllTime.Lines[0].Bet = 601; },
     "all time: line setting 1 Bet = 601"},
    {"BetNotTheSettings", [](TStatistics& s) { s.AllTime.Bet = 17251; },
     "all time: Bet = 17251, not what the line settings bet"},
    {"ABiggestWinWithoutHits",
     [](TStatistics& s) { s.AllTime.Hits = 0, s.AllTime.DoubleGames = 0; },
     "all time: BiggestWin = 20000"},
    {"WonBelowTheBiggest", [](TStatistics& s) { s.AllTime.Won = 19999; },
     "all time: Won = 19999, not what the hits can have won"},
    {"WonPastTheHitsAtTheBiggest", [](TStatistics& s) { s.AllTime.BiggestWin = 70; },
     "all time: Won = 30000, not what the hits can have won"},
    {"ADoubleGameLostMoreThanItsWins", [](TStatistics& s) { s.AllTime.DoubleGain = -30001; },
     "all time: DoubleGain = -30001"},
    {"ADoubleGamePastItsCap", [](TStatistics& s) { s.AllTime.DoubleGain = 63 * 30000 + 1; },
     "all time: DoubleGain = 1890001, more than the wins can have doubled to"},
    {"DoubleGamesPastThePicks", [](TStatistics& s) { s.AllTime.DoubleGames = 63; },
     "all time: DoubleGames = 63, more than the picks"},
    {"ARunLongerThanTheLongest", [](TStatistics& s) { s.AllTime.Dry = 24; }, "all time: Dry = 24"},
    {"CoinsBelowZero", [](TStatistics& s) { s.AllTime.CoinsIn = -1; }, "all time: CoinsIn = -1"},
    {"ACountPastAnyPlay", [](TStatistics& s) { s.AllTime.PaidOut = MostCount + 1; },
     "all time: PaidOut = 1152921504606846977"},
    {"PicksOfAGameNotCounted", [](TStatistics& s) { s.Cursor.Counted = false; },
     "cursor: Picks = 3"},
    {"ACreditBelowZero", [](TStatistics& s) { s.Credits[0].Credit = -1; },
     "credit point 1: Credit = -1"},
    {"MoreCreditPointsThanSpins",
     [](TStatistics& s) {
         // The sample's 1300 spins are more than the credit trail can hold, so this case starts
         // from empty statistics. Its 3 spins are all unseen, which keeps the other sums right,
         // and 4 points are then one too many.
         s = TStatistics::StartingAt({}, {});
         s.AllTime.Spins = s.AllTime.Unseen = 3;
         s.Credits.resize(4);
     },
     "credit points = 4, more than the spins"},
    {"AReturnStepNoHalvingGives", [](TStatistics& s) { s.ReturnStep = 24; },
     "ReturnStep = 24, no power of two"},
    {"AReturnPointMissing", [](TStatistics& s) { s.Returns.pop_back(); },
     "return points = 79, not one every 16 of 1290 spins"},
    {"AReturnPointOutOfOrder", [](TStatistics& s) { s.Returns[5].Bet = 0; },
     "return point 6: Bet = 0, out of order"},
    {"ADayNoCalendarHas", [](TStatistics& s) { s.Began.Month = 13; }, "Began: Month = 13"},
    {"ACreditNowBelowZero", [](TStatistics& s) { s.Now.Credit = -5; }, "now: Credit = -5"},
};

class StatsDamaged : public testing::TestWithParam<StatsDamage> {};

TEST_P(StatsDamaged, IsRefusedWithItsFault) {
    const StatsDamage& d = GetParam();
    TStatistics stats = FullStats();
    d.Change(stats);
    const auto fault = StatsFault(stats);
    ASSERT_TRUE(fault) << d.Name;
    EXPECT_EQ(fault->substr(0, std::string(d.Fault).size()), d.Fault) << d.Name << ": " << *fault;
    std::string read;
    // Encoding does not refuse the bad figures and seals them with a valid checksum. The read must
    // therefore find the fault in the figures themselves and tell it in the same words as
    // StatsFault.
    EXPECT_FALSE(ReadStats(EncodeStats(stats), read)) << d.Name;
    EXPECT_EQ(read, *fault) << d.Name;
}

// GoogleTest accepts only letters, digits and underscores in these names, and no name twice, so a
// new case needs a Name of that kind.
INSTANTIATE_TEST_SUITE_P(Figures, StatsDamaged, testing::ValuesIn(StatsDamages),
                         [](const auto& info) { return std::string(info.param.Name); });

// Where Reseal is true the checksum is renewed after the change, so that the read gets past it to
// the fault meant. The two cuts are not resealed and still report their length, which shows that
// the length is checked before the checksum.
struct FrameDamage {
    const char* Name;
    std::function<void(TBytes&)> Change; // resealed after, unless it says otherwise
    bool Reseal;
    const char* Fault;
};

void PrintTo(const FrameDamage& d, std::ostream* os) {
    *os << d.Name;
}

// Cut to 400 bytes, the file still says that it has 200 credit points, so at least 339 + 2400 =
// 2739 are expected. The count of return points is the byte just before the 80 points of 16 bytes
// and the 4 of the checksum. Counts of 201 and 129 are refused as such, not as a wrong length.
const FrameDamage StatsFrameDamages[] = {
    {"AnotherMagic", [](TBytes& b) { b[3] = 'X'; }, true, "magic \"TVGX\", expected \"TVGS\""},
    {"ALaterVersion", [](TBytes& b) { b[4] = 2; }, true, "written by version 2"},
    {"CutShort", [](TBytes& b) { b.resize(338); }, false, "length 338, expected at least 339"},
    {"CutInTheCreditPoints", [](TBytes& b) { b.resize(400); }, false,
     "length 400, expected at least 2739"},
    {"OneByteTooMany", [](TBytes& b) { b.push_back(0); }, true, "length 4020, expected 4019"},
    {"AByteChanged", [](TBytes& b) { b[100] ^= 1; }, false, "checksum 0x"},
    {"ReservedSet", [](TBytes& b) { b[6] = 1; }, true, "reserved = 1"},
    {"ACountedFlagOfTwo", [](TBytes& b) { b[CountedAt] = 2; }, true, "cursor: Counted = 2"},
    {"TooManyCreditPoints", [](TBytes& b) { b[CreditCountAt] = 201; }, true, "credit points = 201"},
    {"TooManyReturnPoints", [](TBytes& b) { b[b.size() - 4 - 16 * 80 - 1] = 129; }, true,
     "return points = 129"},
};

class StatsFrameDamaged : public testing::TestWithParam<FrameDamage> {};

TEST_P(StatsFrameDamaged, IsRefusedWithItsFault) {
    const FrameDamage& d = GetParam();
    TBytes bytes = EncodeStats(FullStats());
    d.Change(bytes);
    if (d.Reseal) Reseal(bytes);
    std::string fault;
    EXPECT_FALSE(ReadStats(bytes, fault)) << d.Name;
    EXPECT_EQ(fault.substr(0, std::string(d.Fault).size()), d.Fault) << d.Name << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(Frames, StatsFrameDamaged, testing::ValuesIn(StatsFrameDamages),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(StatsFormat, NothingIsNoStatistics) {
    std::string fault;
    // With no bytes there is no magic to look at, so the length has to be the first thing checked.
    EXPECT_FALSE(ReadStats({}, fault));
    EXPECT_EQ(fault, "length 0, expected at least 339");
}
} // namespace
