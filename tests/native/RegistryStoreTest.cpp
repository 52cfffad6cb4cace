#include <gtest/gtest.h>

#include "store/MemoryStorage.h"
#include "store/RegistryStore.h"

namespace {
TBytes Dword(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
            static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
}

class RegistryStore : public testing::Test {
protected:
    void Key(std::map<std::string, TRegistryValue> values) {
        Registry.Exists = true;
        Registry.Values = std::move(values);
    }
    void Load() { LoadFromRegistry(Registry, Blocks, State, "C:\\Games\\Tarvel.exe"); }
    void ExpectCurrentLayoutOf(const TMachineState& state) {
        ASSERT_EQ(Registry.Values.size(), 3u);
        TStateBlocks expected;
        SaveSnapshot(state, expected);
        EXPECT_EQ(Registry.Values["Data1"].Type, TValueType::Binary);
        EXPECT_EQ(Registry.Values["Data1"].Data,
                  TBytes(expected.Data1.begin(), expected.Data1.end()));
        EXPECT_EQ(Registry.Values["Data2"].Data,
                  TBytes(expected.Data2.begin(), expected.Data2.end()));
        const TRegistryValue& path = Registry.Values["Tarvel"];
        EXPECT_EQ(path.Type, TValueType::String);
        // "C:\Games\Tarvel.exe" in quotes, UTF-16LE with its terminating zero.
        const std::string text = "\"C:\\Games\\Tarvel.exe\"";
        TBytes utf16;
        for (char c : text) utf16.insert(utf16.end(), {static_cast<uint8_t>(c), 0});
        utf16.insert(utf16.end(), {0, 0});
        EXPECT_EQ(path.Data, utf16);
    }

    TMemoryRegistry Registry;
    TStateBlocks Blocks;
    TMachineState State;
};
} // namespace

TEST_F(RegistryStore, NoKeyGivesAFreshMachineAndCreatesTheKey) {
    Load();
    EXPECT_EQ(State.Line, 1);
    EXPECT_EQ(State.Mul, 1);
    EXPECT_EQ(State.Credit, 0);
    ExpectCurrentLayoutOf(FreshMachine());
    const TBytes& data1 = Registry.Values["Data1"].Data;
    EXPECT_EQ(data1[12], 1);
    EXPECT_EQ(data1[16], 1);
    EXPECT_FALSE(Registry.Open) << "closed at the end";
}

TEST_F(RegistryStore, CurrentLayoutLoadsAndLeavesTheKeyAlone) {
    TMachineState stored = FreshMachine();
    stored.Credit = 250, stored.WinFirst = 40, stored.BarPos[2] = 13;
    TStateBlocks blocks;
    SaveSnapshot(stored, blocks);
    Key({{"Data1", {TValueType::Binary, TBytes(blocks.Data1.begin(), blocks.Data1.end())}},
         {"Data2", {TValueType::Binary, TBytes(blocks.Data2.begin(), blocks.Data2.end())}}});
    Load();
    EXPECT_EQ(State.Credit, 250);
    EXPECT_EQ(State.WinFirst, 40);
    EXPECT_EQ(State.BarPos[2], 13);
    EXPECT_EQ(Registry.Writes, 0);
    EXPECT_FALSE(StateChanged(State, Blocks));
}

TEST_F(RegistryStore, Data1WithoutData2LeavesTheSecondHalfZero) {
    TStateBlocks blocks;
    blocks.Data1[20] = 77; // Credit
    Key({{"Data1", {TValueType::Binary, TBytes(blocks.Data1.begin(), blocks.Data1.end())}}});
    State.WinFirst = 5, State.BarPos[1] = 9;
    Load();
    EXPECT_EQ(State.Credit, 77);
    EXPECT_EQ(State.WinFirst, 0);
    EXPECT_EQ(State.BarPos[1], 0);
    EXPECT_EQ(Registry.Writes, 0);
}

TEST_F(RegistryStore, ShortAndLongBlocksFillTheirLeadingBytes) {
    TBytes data1(20, 0);
    data1[0] = 3, data1[12] = 8, data1[16] = 2; // PayIn, Line, Mul; Credit and after missing
    TBytes data2(70, 0);
    data2[0] = 15;
    Key({{"Data1", {TValueType::Binary, data1}}, {"Data2", {TValueType::Binary, data2}}});
    Load();
    EXPECT_EQ(State.PayIn, 3);
    EXPECT_EQ(State.Line, 8);
    EXPECT_EQ(State.Mul, 2);
    EXPECT_EQ(State.Credit, 0);
    EXPECT_EQ(State.WinFirst, 15) << "a longer Data2 gives its first 60 bytes";
}

TEST_F(RegistryStore, OlderLayoutIsReadOnceAndTheKeyRebuilt) {
    Key({{"Credit", {TValueType::Dword, Dword(500)}},
         {"Line", {TValueType::Dword, Dword(8)}},
         {"StartDouble", {TValueType::Dword, Dword(5)}},
         {"BarPos", {TValueType::Binary, {7, 0, 0, 0, 9, 0, 0, 0}}},
         {"ShowKart", {TValueType::Binary, {1, 0, 2}}}});
    Registry.Subkeys = 2;
    Load();
    EXPECT_EQ(State.Credit, 500);
    EXPECT_EQ(State.Line, 8);
    EXPECT_EQ(State.Mul, 1) << "absent: 1";
    EXPECT_EQ(State.PayIn, 0);
    EXPECT_EQ(State.StartDouble, 1) << "any non-zero number sets it";
    EXPECT_EQ(State.BarPos[1], 7);
    EXPECT_EQ(State.BarPos[2], 9);
    EXPECT_EQ(State.BarPos[3], 0);
    EXPECT_EQ(State.ShowKart[3], 1);
    EXPECT_EQ(Registry.Subkeys, 0) << "everything below the key is gone";
    ExpectCurrentLayoutOf(State);
    EXPECT_FALSE(StateChanged(State, Blocks));
}

struct FullSizeCase {
    const char* Name;
    TBytes Data;
    int32_t Last; // what the field's last slot reads
};

class FullSizeArrays : public RegistryStore, public testing::WithParamInterface<FullSizeCase> {};

// Caught a size check that refused an array of exactly its field's size.
TEST_P(FullSizeArrays, OfTheOlderLayoutLoadToTheLastSlot) {
    Key({{GetParam().Name, {TValueType::Binary, GetParam().Data}}});
    Load();
    const std::string name = GetParam().Name;
    const int32_t last = name == "BarPos"    ? State.BarPos[3]
                         : name == "SelKart" ? State.SelKart[6]
                                             : State.ShowKart[6];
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

INSTANTIATE_TEST_SUITE_P(OlderLayout, FullSizeArrays,
                         testing::Values(FullSizeCase{"SelKart", Dwords({13, 1, 2, 3, 4, 52}), 52},
                                         FullSizeCase{"BarPos", Dwords({5, 6, 38}), 38},
                                         FullSizeCase{"ShowKart", {0, 0, 0, 0, 0, 7}, 1}));

TEST_F(RegistryStore, EmptyData1OrOnlyThePathConvertToAFreshMachine) {
    for (const char* only : {"Data1", "Tarvel"}) {
        Key({{only, {TValueType::Binary, {}}}});
        State = TMachineState{};
        Load();
        EXPECT_EQ(State.Line, 1) << only;
        EXPECT_EQ(State.Mul, 1) << only;
        ExpectCurrentLayoutOf(FreshMachine());
    }
}

struct BadValueCase {
    const char* Name;
    TRegistryValue Value;
};

class BadValues : public RegistryStore, public testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValues, AreRegistryErrorsNamingTheValue) {
    Key({{GetParam().Name, GetParam().Value}});
    try {
        Load();
        FAIL() << GetParam().Name << " loaded";
    } catch (const ERegistryError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().Name), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(Registry.Open) << "the key is closed even after an error";
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadValues,
    testing::Values(BadValueCase{"Data1", {TValueType::Dword, Dword(1)}},
                    BadValueCase{"Data1", {TValueType::String, {'a', 0}}},
                    BadValueCase{"Credit", {TValueType::Binary, Dword(1)}},
                    BadValueCase{"BarPos", {TValueType::Binary, TBytes(16, 1)}},
                    BadValueCase{"SelKart", {TValueType::ExpandString, {1, 0}}},
                    BadValueCase{"ShowKart", {TValueType::Binary, TBytes(7, 1)}}));

TEST_F(RegistryStore, AKeyThatCannotBeOpenedOrCreatedGivesAFreshMachineQuietly) {
    Registry.Locked = true;
    Load();
    EXPECT_EQ(State.Line, 1);
    EXPECT_EQ(Registry.Writes, 0);
    EXPECT_FALSE(SaveToRegistry(Registry, Blocks, State));
}

TEST_F(RegistryStore, ConversionThatCannotRecreateTheKeyKeepsTheStateInMemory) {
    Key({{"Credit", {TValueType::Dword, Dword(300)}}});
    Registry.Creatable = false;
    Load();
    EXPECT_EQ(State.Credit, 300);
    EXPECT_FALSE(Registry.Exists);
    EXPECT_TRUE(StateChanged(State, Blocks)) << "the first refresh writes it to the recovery file";
}

TEST_F(RegistryStore, StoreWritesBothBlocksWithTheStopsOnlyIntoAnExistingKey) {
    Load();
    Registry.Values.erase("Tarvel");
    State.Credit = 42;
    State.BarPos[1] = 17;
    EXPECT_TRUE(SaveToRegistry(Registry, Blocks, State));
    EXPECT_EQ(Registry.Values.count("Tarvel"), 0u) << "the path is written at creation only";
    TStateBlocks expected;
    SaveSnapshot(State, expected);
    EXPECT_EQ(Registry.Values["Data2"].Data, TBytes(expected.Data2.begin(), expected.Data2.end()));
    Registry.DeleteKey(); // someone deletes it during the run
    EXPECT_FALSE(SaveToRegistry(Registry, Blocks, State));
    EXPECT_FALSE(Registry.Exists) << "not created again at shut-down";
}
