// The history's stored form: what is written comes back as it was, byte for byte, and a
// file changed in any one place is refused with a fault that names the place.
#include <gtest/gtest.h>

#include <functional>

#include "history/HistoryFormat.h"
#include "record/Blocks.h"
#include "support/ReferenceCrc.h"
#include "support/SampleHistory.h"

namespace {
// Covers the first `size` bytes, which lets a caller leave a trailing checksum out of the sum.
// `size` must not exceed the length of `bytes`, since nothing here checks it.
uint32_t Crc32(const TBytes& bytes, size_t size) {
    return ReferenceCrc32(bytes.data(), size);
}

// Overwrites four bytes in place, lowest byte first: 0x01020304 is laid down as 04 03 02 01. The
// vector is not grown, so `at + 4` must not pass its end.
void Put32(TBytes& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The vector has to grow before the write, because Put32 only overwrites bytes that are already
// there.
void Append32(TBytes& bytes, uint32_t value) {
    bytes.resize(bytes.size() + 4);
    Put32(bytes, bytes.size() - 4, value);
}

// Clearing `fault` first means that any text found in it afterwards comes from this call and not
// from an earlier one.
std::optional<THistory> Decoded(const TBytes& bytes, std::string& fault) {
    fault.clear();
    return DecodeHistory(bytes, fault);
}

// Where things lie: the state from byte 8, the games from byte 113.
constexpr size_t StateAt = 8, PayInAtSpinAt = 104, GamesAt = 112;
// Byte offsets from the start of a game, unscoped and based on size_t so that they add straight
// onto what Game returns. A step of 4 between neighbours marks a 32-bit field, and the year takes
// two bytes. The second stop has no name of its own but lies at 14. GameSize covers the fixed part
// only; as many deals as the byte at KeptDeals says follow it.
enum GameField : size_t {
    Number = 0,
    Year = 4,
    Month = 6,
    Day = 7,
    Hour = 8,
    Minute = 9,
    Second = 10,
    Line = 11,
    Mul = 12,
    Stop1 = 13,
    Stop3 = 15,
    Win = 16,
    End = 20,
    Taken = 21,
    CreditBefore = 25,
    CreditAfter = 29,
    CoinsIn = 33,
    PaidOut = 37,
    Resumed = 41,
    ReadAtRestart = 45,
    Missed = 46,
    DealCount = 50,
    KeptDeals = 54,
    GameSize = 55
};
// Offsets from the start of a deal as Deal returns it: three single bytes, then a 32-bit stake, 7
// bytes in all.
enum DealField : size_t { Dealer = 0, Picked = 1, Result = 2, StakeAfter = 3, DealSize = 7 };

// The byte where game `game` (1 = newest) begins.
size_t Game(const TBytes& bytes, int game) {
    // The first game follows the count byte, at 113. Games differ in length, so each one before
    // the wanted game is stepped over by its own count of kept deals. In the full history game 1
    // keeps 32 deals, which puts game 2 at 113 + 55 + 32 * 7 = 392. The walk trusts those count
    // bytes: take an offset before changing the count of an earlier game.
    size_t at = GamesAt + 1;
    for (int g = 1; g < game; ++g) at += GameSize + DealSize * bytes[at + KeptDeals];
    return at;
}

// Deals are counted from 1 and lie directly behind the fixed part of their game. Deal 2 of game 2
// in the full history is at 392 + 55 + 7 = 454. The deal is not checked against the kept count, so
// a number past it lands in the next game or beyond.
size_t Deal(const TBytes& bytes, int game, int deal) {
    return Game(bytes, game) + GameSize + DealSize * static_cast<size_t>(deal - 1);
}

// 0xCBF43926 is the published check value of the standard CRC-32 for the digits 1 to 9. The layout
// test below seals its expected bytes with this routine, so the routine is pinned to a known
// result first.
TEST(HistoryFormat, TheChecksumOracleIsZlibs) {
    const TBytes check = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Crc32(check, check.size()), 0xCBF43926u);
}

// The expected bytes are put together by hand and held against both directions, encoding and
// decoding. A round trip alone would still pass if both sides made the same mistake, such as two
// fields swapped.
TEST(HistoryFormat, TheLayoutByteForByte) {
    THistory history = THistory::StartingAt(FreshMachine());
    // Four different bytes in one number show up a wrong byte order, which a small number such as
    // 5 could not do fully.
    history.PayInAtSpin = 0x01020304, history.PayOutAtSpin = 5;
    TGameRecord game;
    game.Number = 0x0A0B0C0D, game.Time = {2026, 12, 14, 18, 3, 12};
    game.Line = 3, game.Mul = 2, game.Stops[1] = 4, game.Stops[2] = 5, game.Stops[3] = 38;
    game.Win = 60, game.End = TGameEnd::Taken, game.Taken = 120;
    game.CreditBefore = 1000, game.CreditAfter = 1114, game.CoinsIn = 7, game.PaidOut = 8;
    game.Resumed = 1, game.ReadAtRestart = true, game.Missed = 9, game.DealCount = 3;
    game.Deals = {{17, 33, TPickResult::Won, 120}};
    history.Games = {game};

    // The magic, then version 1 in two bytes with the lowest first, then zeros up to byte 8, where
    // the state begins.
    TBytes expected = {'T', 'V', 'G', 'H', 1, 0, 0, 0};
    TBytes state(96, 0);
    state[12] = 1, state[16] = 1; // a fresh machine: one line at multiplier 1
    expected.insert(expected.end(), state.begin(), state.end());
    Append32(expected, 0x01020304);
    Append32(expected, 5);
    // The number of games, a single byte at offset 112. With one game keeping one deal the whole
    // comes to 113 + 55 + 7 + 4 = 179 bytes.
    expected.push_back(1);
    Append32(expected, 0x0A0B0C0D);
    // The year 2026 is 0x07EA, hence EA 07. Then come month, day, hour, minute and second, the
    // line, the multiplier and the three stops, one byte each.
    expected.insert(expected.end(), {0xEA, 0x07, 12, 14, 18, 3, 12, 3, 2, 4, 5, 38});
    Append32(expected, 60);
    expected.push_back(2);
    // In order: Taken, CreditBefore, CreditAfter, CoinsIn, PaidOut and Resumed. The 2 before them
    // is how TGameEnd::Taken is stored.
    for (uint32_t v : {120, 1000, 1114, 7, 8, 1}) Append32(expected, v);
    expected.push_back(1);
    Append32(expected, 9);
    Append32(expected, 3);
    // One kept deal, then its dealer's card, the picked card and the result, where Won is stored
    // as 1. DealCount above is 3, because it may exceed the number of deals kept.
    expected.insert(expected.end(), {1, 17, 33, 1});
    Append32(expected, 120);
    // The sum is taken before Append32 makes room for it, so it covers everything in front of
    // itself and not its own four bytes.
    Append32(expected, Crc32(expected, expected.size()));

    EXPECT_EQ(EncodeHistory(history), expected);
    std::string fault;
    const auto decoded = Decoded(expected, fault);
    ASSERT_TRUE(decoded) << fault;
    EXPECT_TRUE(*decoded == history);
}

// Size is worked out from the layout and not from the encoder's output. Make is run inside the
// test, not while the table is being set up.
struct RoundTrip {
    const char* Name;
    std::function<THistory()> Make;
    size_t Size;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.Name;
}

// 117 is the size without games: 8 for the header, 96 for the state, 8 for the two totals, 1 for
// the count and 4 for the checksum. The full history adds 10 * 55 for its games and 43 * 7 for its
// deals, 968 in all. With 32 deals in every game it is 117 + 10 * (55 + 224) = 2907.
const RoundTrip RoundTrips[] = {
    {"Empty", [] { return THistory::StartingAt(FreshMachine()); }, 117},
    {"EmptyInADoubleGame", [] { return THistory::StartingAt(SampleSeen()); }, 117},
    {"Full", FullHistory, 117 + MaxGames * 55 + (MaxKeptDeals + 5 * 2 + 1) * 7},
    {"EveryGameAtMostDeals",
     [] {
         THistory h = FullHistory();
         // Starts at the second game because the newest already keeps the most deals. The deals
         // put in are settled as Lost, since a pending deal is refused in an older game.
         for (size_t i = 1; i < h.Games.size(); ++i) {
             TGameRecord& g = h.Games[i];
             g.Deals.assign(MaxKeptDeals, {52, 1, TPickResult::Lost, 0});
             // DealCount must not fall below the number of deals kept, or HistoryFault would
             // object. A game that already counts more keeps its larger number.
             g.DealCount = std::max(g.DealCount, MaxKeptDeals);
         }
         return h;
     },
     117 + MaxGames*(55 + MaxKeptDeals * 7)},
};

class HistoryRoundTrip : public testing::TestWithParam<RoundTrip> {};

// The sample is first shown to be sound, so that a bad sample is not mistaken for a fault in the
// format. The decoded history is then compared as a value and, encoded once more, as bytes. The
// ASSERT on `decoded` has to stand before it is dereferenced.
TEST_P(HistoryRoundTrip, ComesBackAsItWentAndWritesTheSameBytesAgain) {
    const RoundTrip& c = GetParam();
    const THistory history = c.Make();
    ASSERT_EQ(HistoryFault(history), std::nullopt) << c.Name;
    const TBytes bytes = EncodeHistory(history);
    EXPECT_EQ(bytes.size(), c.Size) << c.Name;
    std::string fault;
    const auto decoded = Decoded(bytes, fault);
    ASSERT_TRUE(decoded) << c.Name << ": " << fault;
    EXPECT_TRUE(*decoded == history) << c.Name;
    EXPECT_EQ(EncodeHistory(*decoded), bytes) << c.Name;
}

// The last argument names each test after its row. GoogleTest requires these names to be unique
// within the suite and made of letters, digits and underscores only, which holds for new rows too.
INSTANTIATE_TEST_SUITE_P(Histories, HistoryRoundTrip, testing::ValuesIn(RoundTrips),
                         [](const auto& info) { return std::string(info.param.Name); });

// One change to the bytes of the full history. Resealed: the checksum is made right again,
// so that the field's own check has to catch the change.
struct Damage {
    const char* Name;
    std::function<void(TBytes&)> Change;
    bool Resealed;
    const char* Fault; // a part of the fault named, or nothing when the bytes stay sound
};

void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.Name;
}

using B = TBytes&;
// The conversion to unsigned keeps the two's complement bits, so -1 becomes FF FF FF FF and
// INT32_MIN becomes 00 00 00 80.
void Set32(B b, size_t at, int32_t value) {
    Put32(b, at, static_cast<uint32_t>(value));
}

// Many rows stand at a limit, with a neighbour just inside it that has no fault: stop 39 is
// refused, 38 is read. Lengths follow from the full history. Cut to 400 bytes, game 2 at 392 still
// needs its 55 bytes and the checksum 4, hence at least 451. Counting nine games leaves out game
// 10 with its one deal, 62 bytes, so 906 are expected instead of 968. Rows that are not resealed
// but name a count or a length require that fault to be told ahead of the checksum's.
const Damage Damages[] = {
    // The frame.
    {"Nothing", [](B b) { b.clear(); }, false, "length 0, expected at least 117"},
    {"OneByteShort", [](B b) { b.pop_back(); }, false, "length 967, expected 968"},
    {"OneByteLong", [](B b) { b.push_back(0); }, false, "length 969, expected 968"},
    {"CutInTheSecondGame", [](B b) { b.resize(400); }, false, "length 400, expected at least 451"},
    {"CutBeforeTheGames", [](B b) { b.resize(112); }, false, "length 112, expected at least 117"},
    {"Magic", [](B b) { b[3] = 0x01; }, false, "magic \"TVG\\x01\", expected \"TVGH\""},
    {"Version0", [](B b) { b[4] = 0; }, true, "written by version 0"},
    {"Version2", [](B b) { b[4] = 2; }, true, "written by version 2"},
    {"Version257", [](B b) { b[5] = 1; }, true, "written by version 257"},
    {"FlippedBit", [](B b) { b[Game(b, 4) + Win] ^= 0x10; }, false, "checksum"},
    {"ChecksumItself", [](B b) { b.back() ^= 0x80; }, false, "checksum"},
    {"ElevenGames", [](B b) { b[GamesAt] = 11; }, false, "games = 11"},
    {"NineGames", [](B b) { b[GamesAt] = 9; }, false, "length 968, expected 906"},
    {"MoreKeptDealsThanKept", [](B b) { b[Game(b, 2) + KeptDeals] = MaxKeptDeals + 1; }, false,
     "game 2: kept deals = 33"},
    // The header and the state followed.
    {"Reserved", [](B b) { b[6] = 1; }, true, "reserved = 1"},
    {"StateLine9", [](B b) { b[StateAt + 12] = 9; }, true, "state: Line = 9"},
    {"StateCreditMinus1", [](B b) { Set32(b, StateAt + 20, -1); }, true, "state: Credit = -1"},
    {"StateFlagNotOne", [](B b) { b[StateAt + 36 + 52] = 2; }, true, "state: ShowKart[1] = 2"},
    {"StateStartDoubleNotOne", [](B b) { b[StateAt + 36 + 12] = 0xFF; }, true,
     "state: StartDouble = 255"},
    {"StateByteOfNoField", [](B b) { b[StateAt + 36 + 13] = 1; }, true, "state: Data2 byte 13 = 1"},
    {"StateLastByteOfNoField", [](B b) { b[StateAt + 36 + 59] = 7; }, true,
     "state: Data2 byte 59 = 7"},
    {"StateWinTheStopsDoNotPay", [](B b) { Set32(b, StateAt + 36, 316); }, true,
     "state: WinFirst = 316"},
    {"PayInAtSpinMinus1", [](B b) { Set32(b, PayInAtSpinAt, -1); }, true, "PayInAtSpin = -1"},
    {"PayOutAtSpinMinus1", [](B b) { Set32(b, PayInAtSpinAt + 4, -1); }, true, "PayOutAtSpin = -1"},
    // A game's numbers.
    {"NumberAsTheNewer", [](B b) { Set32(b, Game(b, 3), 127); }, true,
     "game 3: Number = 127, not below game 2's 127"},
    {"NumberAboveTheNewer", [](B b) { Set32(b, Game(b, 2), 131); }, true,
     "game 2: Number = 131, not below game 1's 130"},
    {"NumberJustBelowTheNewer", [](B b) { Set32(b, Game(b, 3), 126); }, true, nullptr},
    {"Number0", [](B b) { Set32(b, Game(b, 10), 0); }, true, "game 10: Number = 0"},
    {"NumberMinus1", [](B b) { Set32(b, Game(b, 10), -1); }, true, "game 10: Number = -1"},
    {"Line0", [](B b) { b[Game(b, 3) + Line] = 0; }, true, "game 3: Line = 0"},
    {"Line9", [](B b) { b[Game(b, 3) + Line] = 9; }, true, "game 3: Line = 9"},
    {"Line8", [](B b) { b[Game(b, 3) + Line] = 8; }, true, nullptr},
    {"Mul0", [](B b) { b[Game(b, 2) + Mul] = 0; }, true, "game 2: Mul = 0"},
    {"Mul7", [](B b) { b[Game(b, 2) + Mul] = 7; }, true, "game 2: Mul = 7"},
    {"Mul6", [](B b) { b[Game(b, 2) + Mul] = 6; }, true, nullptr},
    {"Stop0", [](B b) { b[Game(b, 5) + Stop1] = 0; }, true, "game 5: Stops[1] = 0"},
    {"Stop39", [](B b) { b[Game(b, 5) + Stop3] = 39; }, true, "game 5: Stops[3] = 39"},
    {"Stop38", [](B b) { b[Game(b, 5) + Stop3] = 38; }, true, nullptr},
    {"WinMinus1", [](B b) { Set32(b, Game(b, 1) + Win, -1); }, true, "game 1: Win = -1"},
    {"TakenMinus1", [](B b) { Set32(b, Game(b, 2) + Taken, -1); }, true, "game 2: Taken = -1"},
    {"CreditBeforeMinus1", [](B b) { Set32(b, Game(b, 2) + CreditBefore, -1); }, true,
     "game 2: CreditBefore = -1"},
    {"CreditAfterLeast", [](B b) { Set32(b, Game(b, 2) + CreditAfter, INT32_MIN); }, true,
     "game 2: CreditAfter = -2147483648"},
    {"CoinsInMinus1", [](B b) { Set32(b, Game(b, 2) + CoinsIn, -1); }, true,
     "game 2: CoinsIn = -1"},
    {"PaidOutMinus1", [](B b) { Set32(b, Game(b, 2) + PaidOut, -1); }, true,
     "game 2: PaidOut = -1"},
    {"ResumedMinus1", [](B b) { Set32(b, Game(b, 2) + Resumed, -1); }, true,
     "game 2: Resumed = -1"},
    {"MissedMinus1", [](B b) { Set32(b, Game(b, 2) + Missed, -1); }, true, "game 2: Missed = -1"},
    {"ReadAtRestart2", [](B b) { b[Game(b, 2) + ReadAtRestart] = 2; }, true,
     "game 2: ReadAtRestart = 2"},
    {"End5", [](B b) { b[Game(b, 2) + End] = 5; }, true, "game 2: End = 5"},
    {"OfferedInAnOlderGame", [](B b) { b[Game(b, 4) + End] = 1; }, true,
     "game 4: End = 1, offered in an older game"},
    {"DealCountBelowTheKept", [](B b) { Set32(b, Game(b, 2) + DealCount, 1); }, true,
     "game 2: DealCount = 1, fewer than the 2 kept"},
    {"DealCountMinus1", [](B b) { Set32(b, Game(b, 4) + DealCount, -1); }, true,
     "game 4: DealCount = -1"},
    // A game's time.
    {"Month0", [](B b) { b[Game(b, 2) + Month] = 0; }, true, "game 2: Month = 0"},
    {"Month13", [](B b) { b[Game(b, 2) + Month] = 13; }, true, "game 2: Month = 13"},
    {"Day0", [](B b) { b[Game(b, 2) + Day] = 0; }, true, "game 2: Day = 0"},
    {"Day32", [](B b) { b[Game(b, 2) + Day] = 32; }, true, "game 2: Day = 32"},
    {"Day31", [](B b) { b[Game(b, 2) + Day] = 31; }, true, nullptr},
    {"Hour24", [](B b) { b[Game(b, 2) + Hour] = 24; }, true, "game 2: Hour = 24"},
    {"Hour0", [](B b) { b[Game(b, 2) + Hour] = 0; }, true, nullptr},
    {"Minute60", [](B b) { b[Game(b, 2) + Minute] = 60; }, true, "game 2: Minute = 60"},
    {"Second60", [](B b) { b[Game(b, 2) + Second] = 60; }, true, "game 2: Second = 60"},
    {"Year1600", [](B b) { b[Game(b, 2) + Year] = 0x40, b[Game(b, 2) + Year + 1] = 6; }, true,
     "game 2: Year = 1600"},
    {"Year1601", [](B b) { b[Game(b, 2) + Year] = 0x41, b[Game(b, 2) + Year + 1] = 6; }, true,
     nullptr},
    {"Year30828", [](B b) { b[Game(b, 2) + Year] = 0x6C, b[Game(b, 2) + Year + 1] = 0x78; }, true,
     "game 2: Year = 30828"},
    {"YearGoneAlone", [](B b) { b[Game(b, 2) + Year] = 0, b[Game(b, 2) + Year + 1] = 0; }, true,
     "game 2: Month = 11 without a year"},
    {"SecondWithoutAYear", [](B b) { b[Game(b, 4) + Second] = 1; }, true,
     "game 4: Second = 1 without a year"},
    {"WholeTimeGone",
     [](B b) { std::fill_n(b.begin() + static_cast<ptrdiff_t>(Game(b, 2) + Year), 7, 0); }, true,
     nullptr},
    // A game's deals.
    {"Dealer0", [](B b) { b[Deal(b, 2, 1) + Dealer] = 0; }, true, "game 2, deal 1: Dealer = 0"},
    {"Dealer53", [](B b) { b[Deal(b, 2, 2) + Dealer] = 53; }, true, "game 2, deal 2: Dealer = 53"},
    {"Picked53", [](B b) { b[Deal(b, 1, 3) + Picked] = 53; }, true, "game 1, deal 3: Picked = 53"},
    {"PickedTheDealersCard", [](B b) { b[Deal(b, 1, 3) + Picked] = 3; }, true,
     "game 1, deal 3: Picked = 3, the dealer's card"},
    {"PickedNotKnownAfterAWin", [](B b) { b[Deal(b, 1, 2) + Picked] = 0; }, true, nullptr},
    {"Result5", [](B b) { b[Deal(b, 1, 2) + Result] = 5; }, true, "game 1, deal 2: Result = 5"},
    {"StakeAfterMinus1", [](B b) { Set32(b, Deal(b, 3, 2) + StakeAfter, -1); }, true,
     "game 3, deal 2: StakeAfter = -1"},
    {"PendingWithAPick", [](B b) { b[Deal(b, 1, MaxKeptDeals) + Picked] = 1; }, true,
     "game 1, deal 32: Picked = 1 in a deal still pending"},
    {"PendingBeforeTheLastDeal",
     [](B b) { b[Deal(b, 1, 4) + Result] = 0, b[Deal(b, 1, 4) + Picked] = 0; }, true,
     "game 1, deal 4: Result = 0, pending before the last deal"},
    {"PendingInAnOlderGame",
     [](B b) { b[Deal(b, 2, 2) + Result] = 0, b[Deal(b, 2, 2) + Picked] = 0; }, true,
     "game 2, deal 2: Result = 0, pending in an older game"},
};

class HistoryDamage : public testing::TestWithParam<Damage> {};

// The length is asserted first because the table's lengths and offsets hold for this one sample
// only. A change to FullHistory that moves its deals means going through the rows again.
TEST_P(HistoryDamage, IsRefusedWithTheFieldNamedOrReadBackExactly) {
    const Damage& c = GetParam();
    TBytes bytes = EncodeHistory(FullHistory());
    ASSERT_EQ(bytes.size(), 968u);
    c.Change(bytes);
    // Must come after the change. Otherwise the stale checksum would be what refuses the bytes,
    // and the check of the field itself would go untried.
    if (c.Resealed) Reseal(bytes);
    std::string fault;
    const auto decoded = Decoded(bytes, fault);
    // A row without a fault must decode and encode to the very bytes changed, so a value at its
    // limit may not be quietly adjusted. The return also keeps the null pointer from reaching
    // `find` below.
    if (!c.Fault) {
        ASSERT_TRUE(decoded) << c.Name << ": " << fault;
        EXPECT_EQ(EncodeHistory(*decoded), bytes) << c.Name;
        return;
    }
    EXPECT_FALSE(decoded) << c.Name << ": accepted";
    EXPECT_NE(fault.find(c.Fault), std::string::npos) << c.Name << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(Bytes, HistoryDamage, testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.Name); });

// A history no play gives: HistoryFault names it, and its bytes are refused, also where the
// value does not fit the byte it is written in.
struct Unsound {
    // Unlike in Damage, the change is made to the history before it is encoded, and Fault is the
    // whole text expected, not a part of it.
    const char* Name;
    std::function<void(THistory&)> Change;
    const char* Fault;
};

void PrintTo(const Unsound& c, std::ostream* os) {
    *os << c.Name;
}

using H = THistory&;
// Games[1] is the second newest, which the faults call game 2, while Stops is already counted from
// 1. Several values are chosen so that their low bytes alone would look sound: 256 + 3 = 259
// leaves 3, a valid line, -255 leaves 1, a valid multiplier, and 65536 + 2026 = 67562 leaves the
// year 2026. The rows with too many deals raise DealCount as well, so that the number kept is the
// only thing wrong with the counts.
const Unsound Unsounds[] = {
    {"ElevenGames", [](H h) { h.Games.push_back(h.Games.back()); }, "games = 11"},
    {"ThreeHundredGames", [](H h) { h.Games.resize(300, h.Games.back()); }, "games = 300"},
    {"ThirtyThreeDeals", [](H h) { h.Games[1].Deals.resize(33), h.Games[1].DealCount = 40; },
     "game 2: kept deals = 33"},
    {"ThreeHundredDeals", [](H h) { h.Games[1].Deals.resize(300), h.Games[1].DealCount = 400; },
     "game 2: kept deals = 300"},
    {"YearPastTwoBytes", [](H h) { h.Games[1].Time.Year = 65536 + 2026; }, "game 2: Year = 67562"},
    {"MonthMinus1WithoutAYear", [](H h) { h.Games[3].Time.Month = -1; },
     "game 4: Month = -1 without a year"},
    {"LinePastAByte", [](H h) { h.Games[1].Line = 256 + 3; }, "game 2: Line = 259"},
    {"MulMinus255", [](H h) { h.Games[1].Mul = -255; }, "game 2: Mul = -255"},
    {"StopPastAByte", [](H h) { h.Games[1].Stops[2] = 256 + 5; }, "game 2: Stops[2] = 261"},
    {"DealerPastAByte", [](H h) { h.Games[1].Deals[0].Dealer = 256 + 5; },
     "game 2, deal 1: Dealer = 261"},
    {"PickedPastAByte", [](H h) { h.Games[1].Deals[0].Picked = 256 + 7; },
     "game 2, deal 1: Picked = 263"},
    {"EndPastTheEnum", [](H h) { h.Games[1].End = static_cast<TGameEnd>(9); }, "game 2: End = 9"},
    {"SeenUnsound", [](H h) { h.Seen.Mul = 7; }, "state: Mul = 7"},
};

class HistoryUnsound : public testing::TestWithParam<Unsound> {};

// HistoryFault must give the exact text. Encoding must still yield bytes for such a history, and
// decoding must refuse them with some fault, whose wording is left open here. Values cut down to a
// plausible byte would be read back and fail the test.
TEST_P(HistoryUnsound, IsNamedAndItsBytesRefused) {
    const Unsound& c = GetParam();
    THistory history = FullHistory();
    c.Change(history);
    const auto named = HistoryFault(history);
    ASSERT_TRUE(named) << c.Name;
    EXPECT_EQ(*named, c.Fault) << c.Name;
    std::string fault;
    EXPECT_FALSE(Decoded(EncodeHistory(history), fault)) << c.Name << ": read back";
    EXPECT_FALSE(fault.empty()) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Histories, HistoryUnsound, testing::ValuesIn(Unsounds),
                         [](const auto& info) { return std::string(info.param.Name); });
} // namespace
