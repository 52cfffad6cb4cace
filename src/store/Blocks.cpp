#include "store/Blocks.h"

#include <cstddef>

namespace {
int32_t Get(const uint8_t* bytes) {
    const uint32_t value = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                           uint32_t{bytes[3]} << 24;
    return static_cast<int32_t>(value); // two's complement, as stored
}

void Put(uint8_t* bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Flags are held as 0 or 1 whatever byte they were read from, so that a foreign non-zero
// byte reads as set and is stored back as 1 once, not compared as a change at every refresh.
uint8_t FlagByte(uint8_t flag) {
    return IsSet(flag) ? 1 : 0;
}

// Offsets of the stored fields.
enum : size_t { PayIn = 0, PayOut = 4, StartCount = 8, Line = 12, Mul = 16, Credit = 20 };
enum : size_t { Win = 24, InsertCone = 28, WinGame = 32 };
enum : size_t { WinFirst = 0, WinBet = 4, MaxDouble = 8, StartDouble = 12, BarPos = 16 };
enum : size_t { SelKart = 28, ShowKart = 52 };
} // namespace

void SaveSnapshot(const TMachineState& s, TStateBlocks& blocks) {
    uint8_t* d1 = blocks.Data1.data();
    Put(d1 + PayIn, s.PayIn);
    Put(d1 + PayOut, s.PayOut);
    Put(d1 + StartCount, s.StartCount);
    Put(d1 + Line, s.Line);
    Put(d1 + Mul, s.Mul);
    Put(d1 + Credit, s.Credit);
    Put(d1 + Win, s.Win);
    Put(d1 + InsertCone, s.InsertCone);
    Put(d1 + WinGame, s.WinGame);
    uint8_t* d2 = blocks.Data2.data();
    Put(d2 + WinFirst, s.WinFirst);
    Put(d2 + WinBet, s.WinBet);
    Put(d2 + MaxDouble, s.MaxDouble);
    d2[StartDouble] = FlagByte(s.StartDouble);
    for (int k = 1; k <= 3; ++k) Put(d2 + BarPos + 4 * (k - 1), s.BarPos[k]);
    for (int k = 1; k <= 6; ++k) Put(d2 + SelKart + 4 * (k - 1), s.SelKart[k]);
    for (int k = 1; k <= 6; ++k) d2[ShowKart + (k - 1)] = FlagByte(s.ShowKart[k]);
}

void LoadSnapshot(const TStateBlocks& blocks, TMachineState& s) {
    const uint8_t* d1 = blocks.Data1.data();
    s.PayIn = Get(d1 + PayIn);
    s.PayOut = Get(d1 + PayOut);
    s.StartCount = Get(d1 + StartCount);
    s.Line = Get(d1 + Line);
    s.Mul = Get(d1 + Mul);
    s.Credit = Get(d1 + Credit);
    s.Win = Get(d1 + Win);
    s.InsertCone = Get(d1 + InsertCone);
    s.WinGame = Get(d1 + WinGame);
    const uint8_t* d2 = blocks.Data2.data();
    s.WinFirst = Get(d2 + WinFirst);
    s.WinBet = Get(d2 + WinBet);
    s.MaxDouble = Get(d2 + MaxDouble);
    s.StartDouble = FlagByte(d2[StartDouble]);
    for (int k = 1; k <= 3; ++k) s.BarPos[k] = Get(d2 + BarPos + 4 * (k - 1));
    for (int k = 1; k <= 6; ++k) s.SelKart[k] = Get(d2 + SelKart + 4 * (k - 1));
    for (int k = 1; k <= 6; ++k) s.ShowKart[k] = FlagByte(d2[ShowKart + (k - 1)]);
}

bool StateChanged(const TMachineState& s, const TStateBlocks& blocks) {
    const uint8_t* d1 = blocks.Data1.data();
    const uint8_t* d2 = blocks.Data2.data();
    return s.PayIn != Get(d1 + PayIn) || s.PayOut != Get(d1 + PayOut) ||
           s.StartCount != Get(d1 + StartCount) || s.Line != Get(d1 + Line) ||
           s.Mul != Get(d1 + Mul) || s.Credit != Get(d1 + Credit) || s.Win != Get(d1 + Win) ||
           s.InsertCone != Get(d1 + InsertCone) || s.WinGame != Get(d1 + WinGame) ||
           s.WinFirst != Get(d2 + WinFirst) || s.WinBet != Get(d2 + WinBet) ||
           s.StartDouble != d2[StartDouble] || s.MaxDouble != Get(d2 + MaxDouble);
}
