/*
 * Checks how a TMachineState is written to the two byte arrays of TStateBlocks and read back.
 * SaveSnapshot and LoadSnapshot are first run against each other, then against bytes written out
 * by hand, because an offset wrong in both would still pass the round trip. StateChanged is tried
 * with one field altered at a time to fix which fields call for a new snapshot. Each test builds
 * its own state and blocks, so the tests depend on no order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "record/Blocks.h"

namespace {
// The numbers all differ, so two fields swapped on the way to the bytes or back would show. The
// face flags alternate 1, 0, 1, 0, 1, 0 for the same reason. Bet is left alone because it has no
// place in the blocks.
TMachineState Sample() {
    TMachineState s;
    s.PayIn = 1, s.PayOut = -2, s.StartCount = 3, s.Line = 4, s.Mul = 5, s.Credit = 600;
    s.Win = 7, s.CoinsThisGame = 8, s.PaidThisGame = 9, s.PendingWin = 10, s.Stake = 11;
    // INT32_MIN exercises the sign bit and still leaves room for the StakeCap++ in the Changes
    // cases, which would overflow from INT32_MAX.
    s.StakeCap = INT32_MIN, s.AwaitingPick = 1;
    for (int k = 1; k <= 3; ++k) s.Stops[k] = 20 + k;
    for (int k = 1; k <= 6; ++k) s.Cards[k] = 40 + k, s.CardFaceUp[k] = k % 2;
    return s;
}

// Compares two states by the bytes they save to, which leaves Bet out. Both saves go into fresh
// blocks, so bytes that belong to no field cannot differ.
void ExpectSameStored(const TMachineState& a, const TMachineState& b) {
    TStateBlocks x, y;
    SaveSnapshot(a, x);
    SaveSnapshot(b, y);
    EXPECT_EQ(x.Data1, y.Data1);
    EXPECT_EQ(x.Data2, y.Data2);
}
} // namespace

TEST(Blocks, SnapshotAndLoadAreInverses) {
    const TMachineState state = Sample();
    TStateBlocks blocks;
    // Bytes 13 to 15 and 58 to 59 of Data2 lie between or after the fields. Four of them get marks
    // here that both saves below must leave standing.
    blocks.Data2[13] = 0xAB, blocks.Data2[15] = 0xCD, blocks.Data2[58] = 0xEF, blocks.Data2[59] = 1;
    SaveSnapshot(state, blocks);
    TMachineState loaded;
    loaded.Bet = 77;
    LoadSnapshot(blocks, loaded);
    ExpectSameStored(loaded, state);
    EXPECT_EQ(loaded.Bet, 77) << "Bet is not stored";

    // The second half of the inverse: saving the loaded state over the same blocks must reproduce
    // every byte.
    const TStateBlocks before = blocks;
    SaveSnapshot(loaded, blocks);
    EXPECT_EQ(blocks.Data1, before.Data1);
    EXPECT_EQ(blocks.Data2, before.Data2) << "bytes of no field keep what they held";
    EXPECT_EQ(blocks.Data2[13], 0xAB);
    EXPECT_EQ(blocks.Data2[59], 1);
}

TEST(Blocks, LittleEndianLayout) {
    TMachineState state;
    state.PayIn = 1000, state.Line = 8, state.Mul = 6, state.PaidThisGame = -1;
    state.Stops[3] = 0x01020304, state.Cards[6] = 52, state.CardFaceUp[6] = 1,
    state.AwaitingPick = 1;
    TStateBlocks blocks;
    SaveSnapshot(state, blocks);
    std::array<uint8_t, 36> data1{};
    // 1000 is 0x03E8, so the low byte E8 comes first. Line is the fourth 32-bit field, at 3 * 4 =
    // 12, and Mul follows at 16.
    data1[0] = 0xE8, data1[1] = 0x03, data1[12] = 8, data1[16] = 6;
    data1[32] = data1[33] = data1[34] = data1[35] = 0xFF;
    EXPECT_EQ(blocks.Data1, data1);
    std::array<uint8_t, 60> data2{};
    data2[12] = 1;                                              // AwaitingPick
    // Stops[1] starts at 16 and Cards[1] at 28, so Cards[6] is at 28 + 5 * 4 = 48. The face flags
    // take one byte each from 52, which puts the sixth at 57.
    data2[24] = 4, data2[25] = 3, data2[26] = 2, data2[27] = 1; // Stops[3]
    data2[48] = 52;                                             // Cards[6]
    data2[57] = 1;                                              // CardFaceUp[6]
    EXPECT_EQ(blocks.Data2, data2);
}

struct ChangeCase {
    const char* Field;
    // Alters one field of a Sample() state. It must really change the value, or a case with Counts
    // true fails.
    std::function<void(TMachineState&)> Change;
    bool Counts;
};

class Changes : public testing::TestWithParam<ChangeCase> {};

TEST_P(Changes, OnlyTheThirteenComparedFieldsCount) {
    TMachineState state = Sample();
    TStateBlocks blocks;
    SaveSnapshot(state, blocks);
    // Without this start from "unchanged", a StateChanged that returned true for everything would
    // pass the counting cases.
    ASSERT_FALSE(StateChanged(state, blocks));
    GetParam().Change(state);
    EXPECT_EQ(StateChanged(state, blocks), GetParam().Counts) << GetParam().Field;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Changes,
    testing::Values(ChangeCase{"PayIn", [](TMachineState& s) { s.PayIn++; }, true},
                    ChangeCase{"PayOut", [](TMachineState& s) { s.PayOut++; }, true},
                    ChangeCase{"StartCount", [](TMachineState& s) { s.StartCount++; }, true},
                    ChangeCase{"Line", [](TMachineState& s) { s.Line++; }, true},
                    ChangeCase{"Mul", [](TMachineState& s) { s.Mul++; }, true},
                    ChangeCase{"Credit", [](TMachineState& s) { s.Credit++; }, true},
                    ChangeCase{"Win", [](TMachineState& s) { s.Win++; }, true},
                    ChangeCase{"InsertCone", [](TMachineState& s) { s.CoinsThisGame++; }, true},
                    ChangeCase{"WinGame", [](TMachineState& s) { s.PaidThisGame++; }, true},
                    ChangeCase{"WinFirst", [](TMachineState& s) { s.PendingWin++; }, true},
                    ChangeCase{"WinBet", [](TMachineState& s) { s.Stake++; }, true},
                    ChangeCase{"StartDouble", [](TMachineState& s) { s.AwaitingPick = 0; }, true},
                    ChangeCase{"MaxDouble", [](TMachineState& s) { s.StakeCap++; }, true},
                    ChangeCase{"Bet", [](TMachineState& s) { s.Bet++; }, false},
                    ChangeCase{"BarPos", [](TMachineState& s) { s.Stops[2]++; }, false},
                    ChangeCase{"SelKart", [](TMachineState& s) { s.Cards[4]++; }, false},
                    ChangeCase{"ShowKart", [](TMachineState& s) { s.CardFaceUp[1] ^= 1; }, false}),
    [](const auto& info) { return std::string(info.param.Field); });

TEST(Blocks, UncomparedFieldsTravelWithTheNextSnapshot) {
    TMachineState state = Sample();
    TStateBlocks blocks;
    SaveSnapshot(state, blocks);
    state.Stops[1] = 33;
    state.Cards[2] = 5;
    // The credit is what makes StateChanged true; the new stop and card alone would not.
    state.Credit += 10;
    ASSERT_TRUE(StateChanged(state, blocks));
    SaveSnapshot(state, blocks);
    TMachineState loaded;
    LoadSnapshot(blocks, loaded);
    EXPECT_EQ(loaded.Stops[1], 33);
    EXPECT_EQ(loaded.Cards[2], 5);
}

TEST(Blocks, AnyNonZeroFlagByteReadsSetAndIsStoredBackAsOne) {
    TStateBlocks blocks;
    blocks.Data2[12] = 5;    // AwaitingPick
    blocks.Data2[52] = 0x80; // CardFaceUp[1]
    TMachineState state;
    LoadSnapshot(blocks, state);
    EXPECT_TRUE(IsSet(state.AwaitingPick));
    EXPECT_TRUE(IsSet(state.CardFaceUp[1]));
    // Only the AwaitingPick byte can cause this, since the face flags are not compared. The 0x80
    // is replaced along with it.
    EXPECT_TRUE(StateChanged(state, blocks)) << "the foreign byte is written back once";
    SaveSnapshot(state, blocks);
    EXPECT_EQ(blocks.Data2[12], 1);
    EXPECT_EQ(blocks.Data2[52], 1);
    EXPECT_FALSE(StateChanged(state, blocks));
}
