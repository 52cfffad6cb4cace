/*
 * Exercises loading and saving the machine's state in a registry held in memory. A test arranges a
 * key's values and what the key refuses, runs the load, then checks the state, the notes, the root
 * chosen and what was written. The cases cover the current layout of two binary blocks, the older
 * layout of one value per field, damaged blocks, and the choice between the machine's key and the
 * user's. The saving tests load first, because they store through the blocks and the key which
 * that load left behind. The last group checks the text encoding used for the program path.
 */
#include <gtest/gtest.h>

#include "machine/PayLines.h"
#include "store/MemoryStorage.h"
#include "store/RegistryStore.h"

namespace {
// Lowest byte first, as the registry stores a DWORD: 500 becomes F4 01 00 00. The cast to unsigned
// keeps the shifts well defined for negative values.
TBytes Dword(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
            static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
}

// Three stops end to end, 12 bytes, which is the full size of the older "BarPos" value.
TBytes Stops(int32_t a, int32_t b, int32_t c) {
    TBytes bytes = Dword(a);
    for (int32_t stop : {b, c}) {
        const TBytes more = Dword(stop);
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    return bytes;
}

// A win pending on stops 17, 13, 10 with eight lines played: 315 at multiplier 1.
TMachineState WithAPendingWin() {
    TMachineState s = FreshMachine();
    s.Line = 8;
    s.Stops[1] = 17, s.Stops[2] = 13, s.Stops[3] = 10;
    s.PendingWin = 315;
    return s;
}

// Only the two blocks, without the path value "Tarvel". A load that leaves such a key alone
// therefore makes no write at all, which the write counts below rely on.
std::map<std::string, TRegistryValue> CurrentValues(const TMachineState& state) {
    TStateBlocks blocks;
    SaveSnapshot(state, blocks);
    return {{"Data1", {TValueType::Binary, TBytes(blocks.Data1.begin(), blocks.Data1.end())}},
            {"Data2", {TValueType::Binary, TBytes(blocks.Data2.begin(), blocks.Data2.end())}}};
}

bool Mentions(const std::vector<std::string>& notes, const std::string& text) {
    for (const std::string& note : notes)
        if (note.find(text) != std::string::npos) return true;
    return false;
}

class RegistryStore : public testing::Test {
protected:
    // Replaces everything the key held but leaves its write counter and its refusals as they are,
    // so a test may set those before or after.
    void Key(std::map<std::string, TRegistryValue> values, TRoot root = TRoot::Machine) {
        Registry.Key(root).Exists = true;
        Registry.Key(root).Values = std::move(values);
    }
    void Load() { Result = LoadFromRegistry(Registry, Blocks, State, "C:\\Games\\Tarvel.exe"); }
    // Demands exactly the two blocks and the path. The mark left by a carry-over is taken out
    // first, since only a user's key made that way has it; the work is done on a copy, so the key
    // itself stays as it was.
    void ExpectCurrentLayoutOf(const TMachineState& state, TRoot root = TRoot::Machine) {
        auto values = Registry.Key(root).Values;
        values.erase(CarriedValue);
        ASSERT_EQ(values.size(), 3u);
        TStateBlocks expected;
        SaveSnapshot(state, expected);
        EXPECT_EQ(values["Data1"].Type, TValueType::Binary);
        EXPECT_EQ(values["Data1"].Data, TBytes(expected.Data1.begin(), expected.Data1.end()));
        EXPECT_EQ(values["Data2"].Data, TBytes(expected.Data2.begin(), expected.Data2.end()));
        const TRegistryValue& path = values["Tarvel"];
        EXPECT_EQ(path.Type, TValueType::String);
        // "C:\Games\Tarvel.exe" in quotes, UTF-16LE with its terminating zero.
        const std::string text = "\"C:\\Games\\Tarvel.exe\"";
        TBytes utf16;
        // Widening each char with a zero byte is enough here because the path is plain ASCII;
        // other characters are covered by RegistryText at the end.
        for (char c : text) utf16.insert(utf16.end(), {static_cast<uint8_t>(c), 0});
        utf16.insert(utf16.end(), {0, 0});
        EXPECT_EQ(path.Data, utf16);
    }

    TMemoryRegistry Registry;
    TMemoryKey& Machine = Registry.Machine;
    TMemoryKey& User = Registry.User;
    TStateBlocks Blocks;
    TMachineState State;
    TRegistryLoad Result;
    // Stands for the root a load reported, for the tests that save to the machine's key.
    std::optional<TRoot> MachineRoot = TRoot::Machine;
};
} // namespace

TEST_F(RegistryStore, NoKeyGivesAFreshMachineAndCreatesTheKey) {
    Load();
    EXPECT_EQ(State.Line, 1);
    EXPECT_EQ(State.Mul, 1);
    EXPECT_EQ(State.Credit, 0);
    ExpectCurrentLayoutOf(FreshMachine());
    const TBytes& data1 = Machine.Values["Data1"].Data;
    // Bytes 12 and 16 are the low bytes of Line and Mul. A fresh machine has 1 in both, so its
    // first block is not all zero.
    EXPECT_EQ(data1[12], 1);
    EXPECT_EQ(data1[16], 1);
    EXPECT_EQ(Registry.Open, nullptr) << "closed at the end";
    EXPECT_EQ(Result.Root, TRoot::Machine);
    EXPECT_TRUE(Result.Notes.empty());
}

TEST_F(RegistryStore, CurrentLayoutLoadsAndLeavesTheKeyAlone) {
    TMachineState stored = WithAPendingWin();
    stored.Credit = 250;
    Key(CurrentValues(stored));
    Load();
    EXPECT_EQ(State.Credit, 250);
    EXPECT_EQ(State.PendingWin, 315);
    EXPECT_EQ(State.Stops[2], 13);
    EXPECT_EQ(Machine.Writes, 0);
    // The load leaves the blocks equal to the state, so nothing counts as changed until play
    // changes it.
    EXPECT_FALSE(StateChanged(State, Blocks));
    EXPECT_TRUE(Result.Notes.empty());
}

TEST_F(RegistryStore, Data1WithoutData2LeavesTheSecondHalfZero) {
    TStateBlocks blocks;
    blocks.Data1[20] = 77;                   // Credit
    blocks.Data1[12] = blocks.Data1[16] = 1; // Line, Mul
    Key({{"Data1", {TValueType::Binary, TBytes(blocks.Data1.begin(), blocks.Data1.end())}}});
    // Set beforehand so that the zeros below prove the load overwrites the state instead of
    // leaving old fields standing.
    State.PendingWin = 5, State.Stops[1] = 9;
    Load();
    EXPECT_EQ(State.Credit, 77);
    EXPECT_EQ(State.PendingWin, 0);
    EXPECT_EQ(State.Stops[1], 0);
    EXPECT_EQ(Machine.Writes, 0);
}

TEST_F(RegistryStore, OlderLayoutIsReadOnceAndTheKeyRebuilt) {
    // "BarPos" has 8 of its 12 bytes and "ShowKart" 3 of its 6: a short array fills its leading
    // slots and the rest read 0. "Colour" belongs to no field.
    Key({{"Credit", {TValueType::Dword, Dword(500)}},
         {"Line", {TValueType::Dword, Dword(8)}},
         {"BarPos", {TValueType::Binary, {7, 0, 0, 0, 9, 0, 0, 0}}},
         {"ShowKart", {TValueType::Binary, {1, 0, 2}}},
         {"Colour", {TValueType::String, {'r', 0, 0, 0}}}});
    Machine.Subkeys = 2;
    Load();
    EXPECT_EQ(State.Credit, 500);
    EXPECT_EQ(State.Line, 8);
    EXPECT_EQ(State.Mul, 1) << "absent: 1";
    EXPECT_EQ(State.PayIn, 0);
    EXPECT_EQ(State.Stops[1], 7);
    EXPECT_EQ(State.Stops[2], 9);
    EXPECT_EQ(State.Stops[3], 0);
    EXPECT_EQ(State.CardFaceUp[3], 1) << "any non-zero byte sets a flag";
    EXPECT_EQ(Machine.Subkeys, 2) << "what lies below the key is not the game's";
    EXPECT_EQ(Machine.Values["Colour"].Data, TBytes({'r', 0, 0, 0}))
        << "a value the game does not know stays";
    // Taken out by hand because ExpectCurrentLayoutOf accepts no values beyond its three.
    Machine.Values.erase("Colour");
    ExpectCurrentLayoutOf(State);
    EXPECT_FALSE(StateChanged(State, Blocks));
    EXPECT_TRUE(Result.Notes.empty());
}

// The values have to agree with one another to pass as a state: stops 17, 13, 10 on eight lines
// give the 315 used as first win and as stake, and the cap is 64 times that, 20160.
TEST_F(RegistryStore, OlderLayoutKeepsADoubleGameWithAnyNonZeroFlagNumber) {
    const TMachineState win = WithAPendingWin();
    TBytes cards;
    for (int32_t card : {20, 52, 1, 2, 3, 4}) {
        const TBytes bytes = Dword(card);
        cards.insert(cards.end(), bytes.begin(), bytes.end());
    }
    Key({{"Line", {TValueType::Dword, Dword(8)}},
         {"WinFirst", {TValueType::Dword, Dword(win.PendingWin)}},
         {"WinBet", {TValueType::Dword, Dword(win.PendingWin)}},
         {"MaxDouble", {TValueType::Dword, Dword(win.PendingWin * 64)}},
         {"StartDouble", {TValueType::Dword, Dword(5)}},
         {"BarPos", {TValueType::Binary, Stops(17, 13, 10)}},
         {"SelKart", {TValueType::Binary, cards}},
         {"ShowKart", {TValueType::Binary, {1}}}});
    Load();
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(Result.Notes.empty()) << Result.Notes.front();
    EXPECT_EQ(State.AwaitingPick, 1) << "any non-zero number sets it";
    EXPECT_EQ(State.Stake, 315);
    // Cards are numbered from 1, so the second number of "SelKart", 52, is Cards[2].
    EXPECT_EQ(State.Cards[2], 52);
    ExpectCurrentLayoutOf(State);
}

struct FullSizeCase {
    const char* Name;
    TBytes Data;
    int32_t Last; // what the field's last slot reads
};

// RegistryStore is already a testing::Test, so the parameter comes in through WithParamInterface
// rather than TestWithParam, which would bring in a second one.
class FullSizeArrays : public RegistryStore, public testing::WithParamInterface<FullSizeCase> {};

// Caught a size check that refused an array of exactly its field's size.
TEST_P(FullSizeArrays, OfTheOlderLayoutLoadToTheLastSlot) {
    Key({{GetParam().Name, {TValueType::Binary, GetParam().Data}}});
    Load();
    const std::string name = GetParam().Name;
    // The three names lead to arrays of different lengths, so each reads its own last slot: stop
    // 3, card 6 or flag 6.
    const int32_t last = name == "BarPos"    ? State.Stops[3]
                         : name == "SelKart" ? State.Cards[6]
                                             : State.CardFaceUp[6];
    EXPECT_EQ(last, GetParam().Last) << name << " of " << GetParam().Data.size() << " bytes";
    ExpectCurrentLayoutOf(State);
}

namespace {
TBytes Dwords(std::initializer_list<int32_t> values) {
    TBytes bytes;
    for (int32_t v : values) {
        const TBytes one = Dword(v);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}
} // namespace

// The data are 24, 12 and 6 bytes, exactly full. The last flag byte is 7 but reads 1, as flags are
// reduced to 0 or 1.
INSTANTIATE_TEST_SUITE_P(OlderLayout, FullSizeArrays,
                         testing::Values(FullSizeCase{"SelKart", Dwords({13, 1, 2, 3, 4, 52}), 52},
                                         FullSizeCase{"BarPos", Dwords({5, 6, 38}), 38},
                                         FullSizeCase{"ShowKart", {0, 0, 0, 0, 0, 7}, 1}));

// The path alone holds no state, so nothing is reported as lost, and the empty path stored here is
// replaced by the real one.
TEST_F(RegistryStore, OnlyThePathConvertsToAFreshMachine) {
    Key({{"Tarvel", {TValueType::String, {}}}});
    Load();
    EXPECT_EQ(State.Line, 1);
    EXPECT_EQ(State.Mul, 1);
    ExpectCurrentLayoutOf(FreshMachine());
}

// The older values stay the truth until both blocks are in: a start killed between the
// writes of "Data1" and "Data2" converts again, pending win and all.
TEST_F(RegistryStore, AConversionCutShortIsDoneAgain) {
    std::map<std::string, TRegistryValue> older = {
        {"Credit", {TValueType::Dword, Dword(500)}},
        {"PayIn", {TValueType::Dword, Dword(700)}},
        {"PayOut", {TValueType::Dword, Dword(100)}},
        {"StartCount", {TValueType::Dword, Dword(12)}},
        {"Line", {TValueType::Dword, Dword(8)}},
        {"Mul", {TValueType::Dword, Dword(1)}},
        {"WinFirst", {TValueType::Dword, Dword(315)}},
        {"BarPos", {TValueType::Binary, Stops(17, 13, 10)}},
        {"Tarvel", {TValueType::String, {'x', 0}}}};
    // Each round leaves one fresh block beside the older values. Taken at its word, a lone "Data1"
    // would give credit 0 and a lone "Data2" no pending win. A lone "Data1" is believed only where
    // no older values stand beside it, as in Data1WithoutData2LeavesTheSecondHalfZero.
    for (const char* written : {"Data1", "Data2"}) {
        TMachineState fresh = FreshMachine();
        auto values = older;
        values[written] = CurrentValues(fresh)[written];
        Key(values);
        Load();
        EXPECT_EQ(State.Credit, 500) << written;
        EXPECT_EQ(State.PendingWin, 315) << written << " alone: the win stays offered";
        EXPECT_EQ(State.Stops[3], 10) << written;
        EXPECT_TRUE(Result.Notes.empty()) << written << ": " << Result.Notes.front();
        ExpectCurrentLayoutOf(State);
    }
}

// Name is the value made unreadable, in either layout. Block is the half of the state it belongs
// to, so a bad "Credit" costs "Data1" and a bad "BarPos" costs "Data2".
struct BadValueCase {
    const char* Name;
    TRegistryValue Value;
    const char* Block; // the block replaced by the fresh one
};

void PrintTo(const BadValueCase& c, std::ostream* os) {
    *os << c.Name;
}

class BadValues : public RegistryStore, public testing::WithParamInterface<BadValueCase> {};

// A value that cannot be read is damage of the block it belongs to: named, replaced by the
// fresh block, and the key rewritten; the other block keeps what it held.
TEST_P(BadValues, ReplaceTheirBlockAndAreNamed) {
    const BadValueCase& c = GetParam();
    // The name alone decides the layout the key starts in: a block's name means the current one,
    // any other the older one.
    const bool older = std::string(c.Name) != "Data1" && std::string(c.Name) != "Data2";
    TMachineState stored = FreshMachine();
    stored.PayIn = 70, stored.StakeCap = 9; // one field in each block
    // "PayIn" belongs to the first block and "MaxDouble", read into StakeCap, to the second, so
    // each half has one sound field to lose or keep.
    auto values =
        older ? std::map<std::string, TRegistryValue>{{"PayIn", {TValueType::Dword, Dword(70)}},
                                                      {"MaxDouble", {TValueType::Dword, Dword(9)}}}
              : CurrentValues(stored);
    // Replaces the sound block in the current layout; in the older one it joins the two sound
    // values.
    values[c.Name] = c.Value;
    Key(values);
    Load();
    ASSERT_EQ(Result.Notes.size(), 1u) << c.Name;
    EXPECT_TRUE(Mentions(Result.Notes, c.Name)) << Result.Notes[0];
    EXPECT_TRUE(Mentions(Result.Notes, std::string("\"") + c.Block + "\"")) << Result.Notes[0];
    EXPECT_TRUE(Mentions(Result.Notes, "HKEY_LOCAL_MACHINE\\Software\\Tarvel")) << Result.Notes[0];
    // The damaged half falls back to the fresh 0 and the other keeps its number: a bad "Data1"
    // gives PayIn 0 and StakeCap 9, a bad "Data2" gives 70 and 0.
    const bool data1Bad = std::string(c.Block) == "Data1";
    EXPECT_EQ(State.PayIn, data1Bad ? 0 : 70) << c.Name;
    EXPECT_EQ(State.StakeCap, data1Bad ? 9 : 0) << c.Name;
    EXPECT_EQ(Result.Root, TRoot::Machine);
    EXPECT_EQ(Machine.Values["Data1"].Data.size(), 36u) << "the key is rewritten at once";
    EXPECT_EQ(Machine.Values["Data1"].Type, TValueType::Binary);
    // A block that is there is kept aside before the key is rewritten: nothing is lost unread.
    if (!older && !c.Value.Data.empty()) {
        // The copy keeps the original type as well as the bytes. An empty block has nothing worth
        // keeping, and the older layout's values are not blocks, so neither is looked for here.
        EXPECT_EQ(Machine.Values[c.Name + std::string(".damaged-1")], c.Value) << c.Name;
        EXPECT_TRUE(Mentions(Result.Notes, "kept as")) << Result.Notes[0];
    }
    EXPECT_FALSE(StateChanged(State, Blocks));
    EXPECT_EQ(Registry.Open, nullptr) << "the key is closed";
}

// Only a REG_BINARY value of its block's exact size is a block; an empty "Data1" beside a
// sound "Data2" is one damaged block, not the older layout.
INSTANTIATE_TEST_SUITE_P(
    Values, BadValues,
    testing::Values(BadValueCase{"Data1", {TValueType::Dword, Dword(1)}, "Data1"},
                    BadValueCase{"Data1", {TValueType::Binary, {}}, "Data1"},
                    BadValueCase{"Data1", {TValueType::Binary, TBytes(20, 0)}, "Data1"},
                    BadValueCase{"Data2", {TValueType::Binary, TBytes(70, 0)}, "Data2"},
                    BadValueCase{"Data2", {TValueType::None, TBytes(60, 0)}, "Data2"},
                    BadValueCase{"Data2", {static_cast<TValueType>(7), TBytes(60, 0)}, "Data2"},
                    BadValueCase{"Data1", {TValueType::String, {'a', 0}}, "Data1"},
                    BadValueCase{"Data2", {TValueType::ExpandString, {'a', 0}}, "Data2"},
                    BadValueCase{"Credit", {TValueType::Binary, Dword(1)}, "Data1"},
                    BadValueCase{"BarPos", {TValueType::Binary, TBytes(16, 1)}, "Data2"},
                    BadValueCase{"SelKart", {TValueType::ExpandString, {1, 0}}, "Data2"},
                    BadValueCase{"ShowKart", {TValueType::Binary, TBytes(7, 1)}, "Data2"}));

// Caught a "Data1" of 20 bytes, as an older writer may leave, replaced by a fresh block: its
// pay-in, pay-out, spins, lines and multiplier were gone.
TEST_F(RegistryStore, AShortBlockFillsItsLeadingBytesAndIsKept) {
    TMachineState stored = FreshMachine();
    stored.PayIn = 700, stored.PayOut = 100, stored.StartCount = 12, stored.Line = 8;
    stored.Mul = 2, stored.Credit = 500, stored.StakeCap = 9;
    auto values = CurrentValues(stored);
    // Twenty bytes are five whole fields: pay-in, pay-out, spins, Line at 12 and Mul at 16. Credit
    // starts at byte 20, so its 500 is cut off and reads 0. Length alone is no damage, but 20 zero
    // bytes, with Line and Mul at 0, are among the BadValues cases.
    values["Data1"].Data.resize(20);
    Key(values);
    Load();
    EXPECT_TRUE(Result.Notes.empty()) << Result.Notes.front();
    EXPECT_EQ(State.PayIn, 700);
    EXPECT_EQ(State.PayOut, 100);
    EXPECT_EQ(State.StartCount, 12);
    EXPECT_EQ(State.Line, 8);
    EXPECT_EQ(State.Mul, 2);
    EXPECT_EQ(State.Credit, 0) << "beyond the stored bytes";
    EXPECT_EQ(State.StakeCap, 9) << "Data2 as stored";
}

TEST_F(RegistryStore, ABlockThatFailsItsCheckIsReplacedAndTheOtherKept) {
    TMachineState stored = FreshMachine();
    stored.Credit = 444;
    auto values = CurrentValues(stored);
    // WrapPosition would read 39 as stop 1, but a stored stop is checked and not wrapped, so this
    // one byte condemns the whole block.
    values["Data2"].Data[16] = 39; // Stops[1], one past the strip
    Key(values);
    Load();
    EXPECT_EQ(State.Credit, 444);
    EXPECT_EQ(State.Stops[1], 0);
    ASSERT_EQ(Result.Notes.size(), 1u);
    EXPECT_TRUE(Mentions(Result.Notes, "BarPos[1] = 39")) << Result.Notes[0];
    // The whole map is compared, so this also shows that the replacement writes no path and leaves
    // no other value behind.
    auto expected = CurrentValues(State);
    expected["Data2.damaged-1"] = values["Data2"];
    EXPECT_EQ(Machine.Values, expected) << "the fresh Data2 replaces the bad one, kept aside";
}

// Neither key exists here, so there is no stored state to miss and Reached stays true. A locked
// key that does exist makes it false, as the last two RootCases show.
TEST_F(RegistryStore, KeysThatCannotBeOpenedOrCreatedGiveAFreshMachineAndSaySo) {
    TMemoryRegistry::Lock(Machine);
    TMemoryRegistry::Lock(User);
    Load();
    EXPECT_EQ(State.Line, 1);
    EXPECT_EQ(Machine.Writes + User.Writes, 0);
    EXPECT_FALSE(Result.Root.has_value());
    EXPECT_TRUE(Result.Reached) << "nothing is there to be kept";
    EXPECT_TRUE(Mentions(Result.Notes, "recovery file"));
}

// Where the key lives: HKEY_LOCAL_MACHINE where it opens for writing, else the user's key.
struct RootCase {
    // An empty Root means the state is kept in neither key. Where Reached is false, Credit is not
    // compared, because the stored number could not be read.
    const char* Name;
    std::function<void(TMemoryRegistry&)> Arrange;
    std::optional<TRoot> Root; // where the state is kept afterwards
    bool Reached;
    int32_t Credit;    // loaded
    // A key made from nothing takes three writes: both blocks and the path. A carry-over to the
    // user's key takes a fourth, for the mark that records what it was copied from.
    int MachineWrites; // at start-up
    int UserWrites;
};

void PrintTo(const RootCase& c, std::ostream* os) {
    *os << c.Name;
}

// A key with credit 80 below the root.
void Holding(TMemoryKey& key, int32_t credit) {
    TMachineState s = FreshMachine();
    s.Credit = credit;
    key.Exists = true;
    key.Values = CurrentValues(s);
}

void Holding80(TMemoryKey& key) {
    Holding(key, 80);
}

// A user's key holding 90, made by a carry-over from a machine key that held `carried`.
void UserKeyCarriedFrom(TMemoryKey& user, const TBytes& carried) {
    // The mark holds the machine's two blocks as they were when copied, 36 + 60 = 96 bytes. While
    // it still equals the machine's key the user's key is the newer one; once they differ, the
    // machine's key has been written since and wins.
    Holding(user, 90);
    user.Values[CarriedValue] = {TValueType::Binary, carried};
}

// Each row starts from two missing keys that refuse nothing and changes only what its name says. A
// row with 0 writes under both roots means the load only read.
const RootCase RootCases[] = {
    {"FirstRunMachineKeyMade", [](TMemoryRegistry&) {}, TRoot::Machine, true, 0, 3, 0},
    {"MachineRefusedUserKeyMade", [](TMemoryRegistry& r) { r.Machine.Creatable = false; },
     TRoot::User, true, 0, 0, 3},
    {"MachineWritableWins",
     [](TMemoryRegistry& r) {
         Holding80(r.Machine);
         r.User.Exists = true;
     },
     TRoot::Machine, true, 80, 0, 0},
    {"UserKeyWhenTheMachineHasNone", [](TMemoryRegistry& r) { Holding80(r.User); }, TRoot::User,
     true, 80, 0, 0},
    {"MachineReadableOnlyCarriedOver",
     [](TMemoryRegistry& r) {
         Holding80(r.Machine);
         r.Machine.Writable = false;
     },
     TRoot::User, true, 80, 0, 4},
    {"MachineReadableOnlyUserKeyNewer",
     [](TMemoryRegistry& r) {
         Holding80(r.User);
         r.Machine.Exists = true;
         r.Machine.Writable = false;
     },
     TRoot::User, true, 80, 0, 0},
    // A refusal that passed, or rights granted later: the key carried over from the machine's
    // as it stands is the newer one.
    {"CarriedUserKeyWinsOverTheMachineKeyItCameFrom",
     [](TMemoryRegistry& r) {
         Holding80(r.Machine);
         // A copy, since "Data2" is appended to it and the machine's own "Data1" has to stay whole
         // for the comparison.
         TBytes carried = r.Machine.Values["Data1"].Data;
         const TBytes& data2 = r.Machine.Values["Data2"].Data;
         carried.insert(carried.end(), data2.begin(), data2.end());
         UserKeyCarriedFrom(r.User, carried);
     },
     TRoot::User, true, 90, 0, 0},
    {"MachineKeyWrittenSinceTheCarry",
     [](TMemoryRegistry& r) {
         Holding80(r.Machine);
         // Ninety-six zero bytes cannot match a machine key whose Line and Mul are 1, so the mark
         // counts as out of date.
         UserKeyCarriedFrom(r.User, TBytes(96, 0));
     },
     TRoot::Machine, true, 80, 0, 0},
    {"MachinePresentButRefused",
     [](TMemoryRegistry& r) {
         Holding80(r.Machine);
         TMemoryRegistry::Lock(r.Machine);
     },
     std::nullopt, false, 0, 0, 0},
    {"UserPresentButRefused",
     [](TMemoryRegistry& r) {
         // The machine's key is missing and could be made, yet nothing is written there: a fresh
         // machine key would win at the next start and hide the user's state.
         Holding80(r.User);
         TMemoryRegistry::Lock(r.User);
     },
     std::nullopt, false, 0, 0, 0},
};

class Roots : public RegistryStore, public testing::WithParamInterface<RootCase> {};

// The machine's state stays the truth until the user's key holds both blocks: a carry-over cut
// short (a key made empty, or with the path, or with "Data1" alone) is done again, with the
// pending win.
TEST_F(RegistryStore, ACarryOverCutShortIsDoneAgain) {
    TMachineState stored = WithAPendingWin();
    stored.Credit = 444, stored.PayIn = 1000;
    // The three stages at which a carry-over can stop. The last holds a fresh "Data1", which would
    // give credit 0 if the load believed it.
    const std::map<std::string, TRegistryValue> made[] = {
        {},
        {{"Tarvel", {TValueType::String, {'x', 0}}}},
        {{"Data1", CurrentValues(FreshMachine())["Data1"]}},
    };
    for (const auto& user : made) {
        Key(CurrentValues(stored));
        // The machine's key can still be read but not written, which is what sends the state to
        // the user's key.
        Machine.Writable = false;
        Key(user, TRoot::User);
        Load();
        const std::string name = std::to_string(user.size()) + " values in the user's key";
        EXPECT_EQ(State.Credit, 444) << name;
        EXPECT_EQ(State.PendingWin, 315) << name;
        EXPECT_EQ(Result.Root, TRoot::User) << name;
        ExpectCurrentLayoutOf(stored, TRoot::User);
    }
}

TEST_P(Roots, TheKeyInUseAndWhatStartUpWrites) {
    const RootCase& c = GetParam();
    c.Arrange(Registry);
    // Taken after the arrangement and before the load, so a value added to or dropped from a
    // machine key that should be left alone shows up in the count.
    const auto machineBefore = Machine.Values;
    Load();
    EXPECT_EQ(Result.Root, c.Root) << c.Name;
    EXPECT_EQ(Result.Reached, c.Reached) << c.Name;
    if (c.Reached) {
        EXPECT_EQ(State.Credit, c.Credit) << c.Name;
    }
    EXPECT_EQ(Machine.Writes, c.MachineWrites) << c.Name;
    EXPECT_EQ(User.Writes, c.UserWrites) << c.Name;
    if (c.UserWrites) ExpectCurrentLayoutOf(State, TRoot::User);
    if (!c.MachineWrites) {
        EXPECT_EQ(Machine.Values.size(), machineBefore.size()) << c.Name;
    }
    if (!c.Reached) {
        EXPECT_TRUE(Mentions(Result.Notes, "without saving")) << c.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Roots, testing::ValuesIn(RootCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RegistryStore, ConversionWithARefusedWriteKeepsTheOlderValuesAndTheState) {
    Key({{"Credit", {TValueType::Dword, Dword(300)}}});
    Machine.Subkeys = 1;
    // The key still opens and only its writes fail, so the load gets as far as reading the older
    // values before the conversion breaks off.
    Machine.RefusesWrites = true;
    Load();
    EXPECT_EQ(State.Credit, 300);
    EXPECT_EQ(Machine.Values.count("Credit"), 1u) << "nothing older goes before the new is in";
    EXPECT_EQ(Machine.Subkeys, 1);
    EXPECT_TRUE(Mentions(Result.Notes, "refused")) << Result.Notes.size();
    EXPECT_FALSE(StateChanged(State, Blocks)) << "the blocks hold the state for the file";
}

TEST_F(RegistryStore, StoreWritesBothBlocksWithTheStopsAndFlushes) {
    Load();
    // Removed after the load created it, so that a save which wrote the path again would be
    // noticed.
    Machine.Values.erase("Tarvel");
    State.Credit = 42;
    State.Stops[1] = 17;
    SaveToRegistry(Registry, MachineRoot, Blocks, State, "C:\\Games\\Tarvel.exe");
    EXPECT_EQ(Machine.Values.count("Tarvel"), 0u) << "the path is written at creation only";
    TStateBlocks expected;
    SaveSnapshot(State, expected);
    EXPECT_EQ(Machine.Values["Data2"].Data, TBytes(expected.Data2.begin(), expected.Data2.end()));
    // The counter also covers the load that made the key, so the single flush belongs to the save.
    EXPECT_EQ(Machine.Flushes, 1);
}

TEST_F(RegistryStore, AKeyDeletedDuringTheRunIsMadeAgainAtShutDown) {
    Load();
    TMemoryRegistry::Remove(Machine);
    State.Credit = 42;
    SaveToRegistry(Registry, MachineRoot, Blocks, State, "C:\\Games\\Tarvel.exe");
    // Making the key again brings the path back too, unlike a save into a key that is still there.
    ExpectCurrentLayoutOf(State);
}

TEST_F(RegistryStore, AStoreTheKeyRefusesIsAnError) {
    Load();
    Machine.RefusesWrites = true;
    EXPECT_THROW(SaveToRegistry(Registry, MachineRoot, Blocks, State, "C:\\Games\\Tarvel.exe"),
                 ERegistryError);
    // Lifted again so that the second error can only come from the key refusing to open.
    Machine.RefusesWrites = false;
    TMemoryRegistry::Lock(Machine);
    EXPECT_THROW(SaveToRegistry(Registry, MachineRoot, Blocks, State, "C:\\Games\\Tarvel.exe"),
                 ERegistryError);
}

// The program path goes into "Tarvel" as UTF-16LE; a byte-for-byte (Latin-1) copy would
// pass a test that uses only ASCII.
struct Utf16Case {
    // Utf8 is what the program holds and Utf16 the exact bytes expected in the value, low byte
    // first.
    const char* Name;
    std::string Utf8;
    TBytes Utf16; // with the terminating zero
};

void PrintTo(const Utf16Case& c, std::ostream* os) {
    *os << c.Name;
}

class RegistryText : public testing::TestWithParam<Utf16Case> {};

TEST_P(RegistryText, IsExactUtf16LittleEndian) {
    EXPECT_EQ(RegistryString(GetParam().Utf8), GetParam().Utf16) << GetParam().Name;
}

// The euro sign, U+20AC, becomes AC 20. U+1F0A1 needs two units: less 0x10000 it is 0xF0A1, whose
// upper bits give D83C and lower ten bits DCA1, stored as 3C D8 A1 DC. Even the empty text keeps
// its two zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, RegistryText,
    testing::Values(
        Utf16Case{"Empty", "", {0, 0}},
        Utf16Case{"CyrillicFolder",
                  "C:\\\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0", // C:\Игра
                  {'C', 0, ':', 0, '\\', 0, 0x18, 0x04, 0x33, 0x04, 0x40, 0x04, 0x30, 0x04, 0, 0}},
        Utf16Case{"AccentedLatin", "caf\xC3\xA9", {'c', 0, 'a', 0, 'f', 0, 0xE9, 0, 0, 0}},
        Utf16Case{"EuroSign", "\xE2\x82\xAC", {0xAC, 0x20, 0, 0}},
        Utf16Case{"OutsideTheBmp",
                  "\xF0\x9F\x82\xA1", // U+1F0A1, a playing card
                  {0x3C, 0xD8, 0xA1, 0xDC, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });
