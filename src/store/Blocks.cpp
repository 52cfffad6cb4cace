/*
 * Packs the machine state into two byte blocks, unpacks it, and judges whether stored blocks could
 * have come from play. Saving and loading share one set of offsets and the same byte helpers, so a
 * moved field must move for both, and for the table of domains too. Data1Fault and Data2Fault
 * return the first fault as text, or nothing. The second checks ranges before it decodes the
 * blocks through LoadSnapshot and tests how the fields agree with one another.
 */
#include "store/Blocks.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "machine/Arith.h"
#include "machine/PayLines.h"

namespace {
// Reads four bytes, lowest first: 1, 2, 0, 0 give 1 + 2 * 256 = 513. Each byte is widened to
// unsigned before its shift, so a top byte of 128 or more does not shift into a sign bit.
int32_t Get(const uint8_t* bytes) {
    const uint32_t value = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                           uint32_t{bytes[3]} << 24;
    return static_cast<int32_t>(value); // two's complement, as stored
}

// The inverse of Get. The shifts work on unsigned bits, so a negative value is stored exactly: -1
// becomes four bytes of 255.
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
// These offsets count from the start of Data2. StartDouble takes one byte, so 13 to 15 are neither
// written nor read here; three stops of four bytes lead from 16 to 28, six cards from there to 52.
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

// Stops, cards and the cards' flags are not compared: a change in them alone goes unreported.
// StartDouble is compared with the raw byte, so a stored 5 differs from a state's 1 until the next
// save writes 1.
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

// ---- Domains ------------------------------------------------------------------------------

namespace {
constexpr int32_t Unbounded = std::numeric_limits<int32_t>::max();

// Every stored field, where it lies and the values play can give it. A flag takes any byte.
struct TField {
    const char* Name;
    bool InData2;
    size_t Offset;
    int Count; // slots of an array field, numbered from 1 in messages
    bool Flag;
    int32_t Least, Most;
};

// The order here decides which fault is reported first. Flags carry 0, 0 as limits only to fill
// the row, since OutOfDomain skips them.
const TField Fields[] = {
    {"PayIn", false, PayIn, 1, false, 0, Unbounded},
    {"PayOut", false, PayOut, 1, false, 0, Unbounded},
    {"StartCount", false, StartCount, 1, false, 0, Unbounded},
    {"Line", false, Line, 1, false, 1, PayLineCount},
    {"Mul", false, Mul, 1, false, 1, 6},
    {"Credit", false, Credit, 1, false, 0, Unbounded},
    {"Win", false, Win, 1, false, 0, Unbounded},
    {"InsertCone", false, InsertCone, 1, false, 0, Unbounded},
    {"WinGame", false, WinGame, 1, false, 0, Unbounded},
    {"WinFirst", true, WinFirst, 1, false, 0, Unbounded},
    {"WinBet", true, WinBet, 1, false, 0, Unbounded},
    {"MaxDouble", true, MaxDouble, 1, false, 0, Unbounded},
    {"StartDouble", true, StartDouble, 1, true, 0, 0},
    {"BarPos", true, BarPos, 3, false, 0, 38},   // 0: not drawn yet, as in a fresh block
    {"SelKart", true, SelKart, 6, false, 0, 52}, // 0: no card
    {"ShowKart", true, ShowKart, 6, true, 0, 0},
};

std::string Slot(const char* name, int k) {
    return std::string(name) + "[" + std::to_string(k) + "]";
}

std::string Fault(const std::string& field, int32_t value, const char* why = "") {
    return field + " = " + std::to_string(value) + why;
}

// Checks the rows of one block, slot by slot, both limits included. Slots lie four bytes apart
// from the field's offset: SelKart[3] is read at 28 + 8 = 36.
std::optional<std::string> OutOfDomain(const uint8_t* block, bool inData2) {
    for (const TField& f : Fields) {
        if (f.InData2 != inData2 || f.Flag) continue;
        for (int k = 1; k <= f.Count; ++k) {
            const int32_t value = Get(block + f.Offset + 4 * static_cast<size_t>(k - 1));
            if (value >= f.Least && value <= f.Most) continue;
            return Fault(f.Count == 1 ? f.Name : Slot(f.Name, k), value);
        }
    }
    return std::nullopt;
}

// True when some count of played lines and some multiplier make the stops pay `win`: the
// line and multiplier buttons stay usable while a win is offered, so either may have moved.
bool Payable(const TArray1<int32_t, 3>& stops, int32_t win) {
    int64_t pays = 0;
    for (int line = 1; line <= PayLineCount; ++line) {
        pays += LineWin(stops, line);
        for (int64_t mul = 1; mul <= 6; ++mul)
            if (pays * mul == win) return true;
    }
    return false;
}

// The stakes a double game can reach: the first win doubled k times, never past the cap.
bool OnTheLadder(int32_t winBet, int32_t winFirst, int32_t maxDouble) {
    // Seven rungs, k from 0 to 6: a first win of 5 under a cap of 320 allows 5, 10, 20, 40, 80,
    // 160 and 320, but not 15. A rung above the cap counts as the cap. The stake is 64-bit because
    // six doublings can outgrow 32 bits.
    for (int64_t stake = winFirst, k = 0; k <= 6; ++k, stake *= 2)
        if (std::min<int64_t>(stake, maxDouble) == winBet) return true;
    return false;
}
} // namespace

std::optional<std::string> Data1Fault(const TStateBlocks& blocks) {
    return OutOfDomain(blocks.Data1.data(), false);
}

std::optional<std::string> Data2Fault(const TStateBlocks& blocks) {
    // Ranges come first: the tests below take 0 as the only empty value and hand the stops to
    // LineWin.
    if (auto fault = OutOfDomain(blocks.Data2.data(), true)) return fault;
    TMachineState s;
    LoadSnapshot(blocks, s);
    // Compares each card with those before it; empty slots may repeat. Cards 0, 0, 7, 0, 0, 7 give
    // "SelKart[6] = 7 twice".
    for (int k = 1; k <= 6; ++k)
        for (int j = 1; j < k; ++j)
            if (s.SelKart[k] != 0 && s.SelKart[k] == s.SelKart[j])
                return Fault(Slot("SelKart", k), s.SelKart[k], " twice");
    // Either sign is enough, so a flag without a stake, or a stake without the flag, must still
    // pass every test of a double game.
    const bool doubling = IsSet(s.StartDouble) || s.WinBet > 0;
    if (doubling && s.WinFirst == 0)
        return IsSet(s.StartDouble) ? Fault("StartDouble", 1, " without a pending win")
                                    : Fault("WinBet", s.WinBet, " without a pending win");
    // With no win pending, the stops may still be undrawn and MaxDouble may hold any value in its
    // range.
    if (s.WinFirst == 0) return std::nullopt;
    for (int k = 1; k <= 3; ++k)
        if (s.BarPos[k] == 0) return Fault(Slot("BarPos", k), 0, " under a pending win");
    if (!Payable(s.BarPos, s.WinFirst))
        return Fault("WinFirst", s.WinFirst, ", which the stops do not pay");
    // A win not yet doubled asks nothing more of the cap or the cards.
    if (!doubling) return std::nullopt;
    // Widened before multiplying, so that a large win reaches Saturated whole. A win of 5 needs
    // 320 here.
    if (s.MaxDouble != Saturated(int64_t{s.WinFirst} * 64))
        return Fault("MaxDouble", s.MaxDouble, ", not 64 times the pending win");
    if (!OnTheLadder(s.WinBet, s.WinFirst, s.MaxDouble))
        return Fault("WinBet", s.WinBet, ", a stake no doubling reaches");
    for (int k = 1; k <= 6; ++k)
        if (s.SelKart[k] == 0) return Fault(Slot("SelKart", k), 0, " in a double game");
    return std::nullopt;
}
