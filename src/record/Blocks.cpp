/*
 * Turns the machine state into its two stored byte blocks and back, and judges whether loaded
 * blocks could have come from play. Each row of StoredFields carries a field's place and range
 * together with a reader and a writer for its member, so saving, loading, comparing and range
 * checking are the same loop over fields and slots. LoadSnapshot checks nothing itself: a caller
 * that wants only sound values asks Data1Fault and Data2Fault first. Data2Fault checks ranges on
 * the raw bytes, then loads a scratch state to check the fields against each other.
 */
#include "record/Blocks.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>

#include "double/Cards.h"
#include "double/Stakes.h"
#include "machine/Arith.h"
#include "machine/PayLines.h"
#include "machine/Reels.h"

// Gathers the bits unsigned, so a top byte of 0x80 or more does not shift into a sign bit. Bytes
// 2C 01 00 00 give 0x2C + 0x100 = 300. A width of 1 gives 0 to 255, never a negative number.
int32_t Get(const uint8_t* bytes, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= uint32_t{bytes[i]} << (8 * i);
    return static_cast<int32_t>(value); // two's complement, as stored
}

// Keeps the low `width` bytes and drops the rest: at width 4, -1 becomes FF FF FF FF and Get
// returns it as -1.
void Put(uint8_t* bytes, int32_t value, size_t width) {
    const auto bits = static_cast<uint32_t>(value);
    for (size_t i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

TBytes TStateBlocks::Bytes() const {
    TBytes bytes(Data1.begin(), Data1.end());
    bytes.insert(bytes.end(), Data2.begin(), Data2.end());
    return bytes;
}

std::optional<TStateBlocks> TStateBlocks::FromBytes(const TBytes& bytes, size_t from) {
    // The order matters: the sizes are unsigned, so the subtraction would wrap if `from` lay past
    // the end. With 96 bytes, `from` 0 passes and `from` 1 leaves 95, which is refused.
    if (from > bytes.size() || bytes.size() - from < Size) return std::nullopt;
    TStateBlocks blocks;
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(from);
    std::copy_n(at, blocks.Data1.size(), blocks.Data1.begin());
    std::copy_n(at + static_cast<std::ptrdiff_t>(blocks.Data1.size()), blocks.Data2.size(),
                blocks.Data2.begin());
    return blocks;
}

namespace {
constexpr int32_t Unbounded = std::numeric_limits<int32_t>::max();

// How a member of the state is reached slot by slot: a plain member has one slot.
template <typename T> struct TSlots {
    static constexpr int Count = 1;
    // M is deduced as const or not, so the one accessor serves both the reader and the writer of a
    // row. The slot number is ignored.
    template <typename M> static auto& At(M& member, int) { return member; }
};
template <typename T, int N> struct TSlots<TArray1<T, N>> {
    static constexpr int Count = N;
    template <typename M> static auto& At(M& member, int k) { return member[k]; }
};

// Declared without a body because it is named only inside decltype, to get a member's type from a
// pointer to it.
template <typename M> M MemberOf(M TMachineState::*);

// A row of the table for `Member`: its slot count and whether it is a flag follow its type.
template <auto Member>
constexpr TStoredField Field(const char* name, int block, size_t offset, bool compared,
                             int32_t least = 0, int32_t most = Unbounded) {
    using TMember = decltype(MemberOf(Member));
    using TItem =
        std::remove_reference_t<decltype(TSlots<TMember>::At(std::declval<TMember&>(), 1))>;
    // The lambdas capture nothing, since Member is a template argument. They therefore convert to
    // plain function pointers and the row stays a compile-time constant.
    return {name,
            block,
            offset,
            TSlots<TMember>::Count,
            std::is_same_v<TItem, TFlag>,
            compared,
            least,
            most,
            [](const TMachineState& s, int k) {
                return static_cast<int32_t>(TSlots<TMember>::At(s.*Member, k));
            },
            [](TMachineState& s, int k, int32_t value) {
                TSlots<TMember>::At(s.*Member, k) = static_cast<TItem>(value);
            }};
}

constexpr bool Compared = true, Uncompared = false;
constexpr int Data1 = 0, Data2 = 1;
} // namespace

// The header's extern declaration gives this table external linkage; a constexpr object would
// otherwise be private to this file. Slots lie side by side, so a new row must stay clear of whole
// arrays: Stops takes bytes 16 to 27 of Data2, Cards 28 to 51 and CardFaceUp 52 to 57.
constexpr std::array<TStoredField, 16> StoredFields = {
    Field<&TMachineState::PayIn>("PayIn", Data1, 0, Compared),
    Field<&TMachineState::PayOut>("PayOut", Data1, 4, Compared),
    Field<&TMachineState::StartCount>("StartCount", Data1, 8, Compared),
    Field<&TMachineState::Line>("Line", Data1, 12, Compared, 1, PayLineCount),
    Field<&TMachineState::Mul>("Mul", Data1, 16, Compared, 1, MultiplierCount),
    Field<&TMachineState::Credit>("Credit", Data1, 20, Compared),
    Field<&TMachineState::Win>("Win", Data1, 24, Compared),
    Field<&TMachineState::CoinsThisGame>("InsertCone", Data1, 28, Compared),
    Field<&TMachineState::PaidThisGame>("WinGame", Data1, 32, Compared),
    Field<&TMachineState::PendingWin>("WinFirst", Data2, 0, Compared),
    Field<&TMachineState::Stake>("WinBet", Data2, 4, Compared),
    Field<&TMachineState::AwaitingPick>("StartDouble", Data2, 12, Compared),
    Field<&TMachineState::StakeCap>("MaxDouble", Data2, 8, Compared),
    Field<&TMachineState::Stops>("BarPos", Data2, 16, Uncompared, 0, StripLength), // 0: not drawn
    Field<&TMachineState::Cards>("SelKart", Data2, 28, Uncompared, 0, CardCount),  // 0: no card
    Field<&TMachineState::CardFaceUp>("ShowKart", Data2, 52, Uncompared),
};

namespace {
uint8_t* BlockOf(TStateBlocks& blocks, const TStoredField& f) {
    return f.Block == Data1 ? blocks.Data1.data() : blocks.Data2.data();
}

const uint8_t* BlockOf(const TStateBlocks& blocks, const TStoredField& f) {
    return f.Block == Data1 ? blocks.Data1.data() : blocks.Data2.data();
}

// Slots count from 1, bytes from 0: SelKart[4] lies at 28 + 4 * 3 = 40, ShowKart[6] at 52 + 5 =
// 57.
size_t SlotOffset(const TStoredField& f, int k) {
    return f.Offset + f.Width() * static_cast<size_t>(k - 1);
}
} // namespace

void SaveSnapshot(const TMachineState& s, TStateBlocks& blocks) {
    for (const TStoredField& f : StoredFields)
        for (int k = 1; k <= f.Count; ++k)
            Put(BlockOf(blocks, f) + SlotOffset(f, k), f.Held(f.Read(s, k)), f.Width());
}

void LoadSnapshot(const TStateBlocks& blocks, TMachineState& s) {
    for (const TStoredField& f : StoredFields)
        for (int k = 1; k <= f.Count; ++k)
            f.Write(s, k, f.Held(Get(BlockOf(blocks, f) + SlotOffset(f, k), f.Width())));
}

// Compares with the raw stored number, not with Held of it. A flag stored as 7 loads as 1, so it
// differs here until the next SaveSnapshot writes 1 over it.
bool StateChanged(const TMachineState& s, const TStateBlocks& blocks) {
    for (const TStoredField& f : StoredFields)
        for (int k = 1; k <= f.Count && f.Compared; ++k)
            if (f.Read(s, k) != Get(BlockOf(blocks, f) + SlotOffset(f, k), f.Width())) return true;
    return false;
}

// ---- Domains ------------------------------------------------------------------------------

namespace {
std::string Slot(const char* name, int k) {
    return std::string(name) + "[" + std::to_string(k) + "]";
}

std::string Fault(const std::string& field, int32_t value, const std::string& why = "") {
    return field + " = " + std::to_string(value) + why;
}

// Flags are skipped because any byte is valid for them, which also lets Get use its default width
// of 4. Both limits are inclusive, and the first fault in table order is the one reported.
std::optional<std::string> OutOfDomain(const TStateBlocks& blocks, int block) {
    for (const TStoredField& f : StoredFields) {
        if (f.Block != block || f.Flag) continue;
        for (int k = 1; k <= f.Count; ++k) {
            const int32_t value = Get(BlockOf(blocks, f) + SlotOffset(f, k));
            if (value >= f.Least && value <= f.Most) continue;
            return Fault(f.Count == 1 ? f.Name : Slot(f.Name, k), value);
        }
    }
    return std::nullopt;
}

// True when some count of played lines and some multiplier make the stops pay `win`: the
// line and multiplier buttons stay usable while a win is offered, so either may have moved.
bool Payable(const TArray1<int32_t, 3>& stops, int32_t win) {
    for (int line = 1; line <= PayLineCount; ++line) {
        const int64_t pays = PlayedLinesPay(stops, line);
        for (int64_t mul = 1; mul <= MultiplierCount; ++mul)
            if (pays * mul == win) return true;
    }
    return false;
}

// What the double panel of a stored game shows and the next pick is judged by, as only a deal
// and a pick leave it: the dealer's card alone face up while a pick is awaited, all six once
// it is shown. The dealer's card of a deal at ten bets or more is a 9 or higher; which bet
// was played is Data1's, so only a stake of ten of the largest bets tells it from Data2 alone.
std::optional<std::string> DealFault(const TMachineState& s) {
    const bool awaiting = IsSet(s.AwaitingPick);
    for (int k = 1; k <= DealSize; ++k) {
        const bool up = IsSet(s.CardFaceUp[k]);
        // The dealer's card must be up in either case, the other five exactly when no pick is
        // awaited. With a pick awaited, slot 3 face up gives "ShowKart[3] = 1 while a pick is
        // awaited".
        if (up == (k == 1 || !awaiting)) continue;
        return Fault(Slot("ShowKart", k), up,
                     awaiting ? " while a pick is awaited" : " once the pick is shown");
    }
    constexpr int32_t LargestBet = PayLineCount * MultiplierCount;
    if (awaiting && DealerCardHigh(s.Stake, LargestBet) && !IsHighCard(s.Cards[1]))
        return Fault(Slot("SelKart", 1), s.Cards[1],
                     ", a dealer's card below a 9 at a stake of " +
                         std::to_string(10 * LargestBet) + " or more");
    return std::nullopt;
}
} // namespace

std::optional<std::string> Data1Fault(const TStateBlocks& blocks) {
    return OutOfDomain(blocks, Data1);
}

// The checks run from general to particular, and each relies on those before it, so their order
// must be kept.
std::optional<std::string> Data2Fault(const TStateBlocks& blocks) {
    if (auto fault = OutOfDomain(blocks, Data2)) return fault;
    // Data1's fields are loaded along with the rest, unchecked; the checks below read only fields
    // of Data2.
    TMachineState s;
    LoadSnapshot(blocks, s);
    // Runs even when no double game is on. Empty slots (0) may repeat; of two equal cards the
    // later slot is named.
    for (int k = 1; k <= DealSize; ++k)
        for (int j = 1; j < k; ++j)
            if (s.Cards[k] != 0 && s.Cards[k] == s.Cards[j])
                return Fault(Slot("SelKart", k), s.Cards[k], " twice");
    // Either sign is enough: an awaited pick, or a stake still standing after the pick was shown.
    // Without a pending win both are refused, the awaited pick being named first.
    const bool doubling = IsSet(s.AwaitingPick) || s.Stake > 0;
    if (doubling && s.PendingWin == 0)
        return IsSet(s.AwaitingPick) ? Fault("StartDouble", 1, " without a pending win")
                                     : Fault("WinBet", s.Stake, " without a pending win");
    // With nothing pending, the stops, the cap and the face-up flags are left unjudged, so blocks
    // of zeros pass.
    if (s.PendingWin == 0) return std::nullopt;
    for (int k = 1; k <= 3; ++k)
        if (s.Stops[k] == 0) return Fault(Slot("BarPos", k), 0, " under a pending win");
    if (!Payable(s.Stops, s.PendingWin))
        return Fault("WinFirst", s.PendingWin, ", which the stops do not pay");
    if (!doubling) return std::nullopt;
    // The cap is settled before the stake, because the ladder check below takes it as its limit.
    if (s.StakeCap != DoubleCap(s.PendingWin))
        return Fault("MaxDouble", s.StakeCap, ", not 64 times the pending win");
    if (!OnStakeLadder(s.Stake, s.PendingWin, s.StakeCap))
        return Fault("WinBet", s.Stake, ", a stake no doubling reaches");
    // Must come before DealFault, which would otherwise judge an empty slot as the dealer's card.
    for (int k = 1; k <= DealSize; ++k)
        if (s.Cards[k] == 0) return Fault(Slot("SelKart", k), 0, " in a double game");
    return DealFault(s);
}
