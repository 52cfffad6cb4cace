/*
 * Packs a THistory into one sealed run of bytes and unpacks it again. Decoding runs in stages that
 * lean on one another: FrameFault proves the length the counts ask for, so the fields can be read
 * without bounds checks; StateBytesFault compares the raw state with what saving it again gives;
 * once the fields are read, HistoryFault judges their values. HistoryFault can also judge a
 * history that was never encoded. EncodeHistory checks nothing itself, and its field order must
 * match DecodeHistory's and the sizes FrameFault counts with.
 */
#include "history/HistoryFormat.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "double/Cards.h"
#include "history/FileFields.h"
#include "machine/PayLines.h"
#include "machine/Reels.h"
#include "record/Blocks.h"

namespace {
constexpr uint8_t Magic[4] = {'T', 'V', 'G', 'H'};
constexpr size_t StateSize = TStateBlocks::Size;
constexpr size_t GamesAt = HeadSize + StateSize + 4 + 4; // the byte that counts the games
// A game: Number 4, Time 7, Line and Mul 2, Stops 3, Win 4, End 1, six amounts 24, ReadAtRestart
// 1, Missed 4, DealCount 4, kept deals 1, together 55. A deal: three single bytes and a stake of
// 4. A field added to the encoder must be added here too.
constexpr size_t GameSize = 55, DealSize = 7;
constexpr size_t KeptDealsInGame = GameSize - 1; // a game's last byte counts its kept deals
constexpr size_t CrcSize = 4;
constexpr size_t EmptySize = GamesAt + 1 + CrcSize;
constexpr int32_t Unbounded = std::numeric_limits<int32_t>::max();

std::string GameAt(size_t index) {
    return "game " + std::to_string(index + 1) + ": ";
}

// ---- The frame: what must hold before any field is read -----------------------------------

// Magic, version, the length the counts ask for, the checksum and the reserved field.
std::optional<std::string> FrameFault(const TBytes& bytes) {
    const size_t size = bytes.size();
    // The head is judged before the length, so another kind of file or another version is named as
    // such, not as a wrong length.
    if (auto fault = HeadFault(bytes, Magic, HistoryFormatVersion)) return fault;
    // While a count lies past the end, the length asked for is the least the counts read allow.
    size_t expected = EmptySize;
    // `expected` is captured by reference: the message shows the length as counted up to the
    // moment of the call.
    const auto length = [&](const char* least) {
        return "length " + std::to_string(size) + ", expected " + least + std::to_string(expected);
    };
    if (size < expected) return length("at least ");
    const int32_t games = bytes[GamesAt];
    if (games > MaxGames) return Fault("", "games", games);
    for (int32_t g = 0; g < games; ++g) {
        // `expected` already includes the checksum, so the next game begins CrcSize before it: for
        // the first game that is GamesAt + 1.
        const size_t game = expected - CrcSize;
        expected += GameSize;
        // This must pass before the kept deals are read: it puts the game's last byte inside the
        // buffer. One game with two deals ends up asking for EmptySize + 55 + 14.
        if (size < expected) return length("at least ");
        const int32_t kept = bytes[game + KeptDealsInGame];
        if (kept > MaxKeptDeals) return Fault(GameAt(g), "kept deals", kept);
        expected += static_cast<size_t>(kept) * DealSize;
    }
    // Surplus bytes are refused as well as missing ones.
    if (size != expected) return length("");
    // The checksum goes before the reserved field, so damage there is reported as damage and not
    // as a strange value.
    if (auto why = ChecksumFault(bytes)) return why;
    return ReservedFault(bytes);
}

// The state's bytes are what SaveSnapshot writes and nothing else: a flag 0 or 1, a byte of
// no field 0. The domains are HistoryFault's.
std::optional<std::string> StateBytesFault(const TStateBlocks& blocks) {
    // Loading and saving again drops whatever the fields cannot express, so the first byte that
    // differs is one SaveSnapshot would not have written.
    TMachineState state;
    LoadSnapshot(blocks, state);
    TStateBlocks again;
    SaveSnapshot(state, again);
    const TBytes was = blocks.Bytes(), is = again.Bytes();
    const auto differs = std::mismatch(was.begin(), was.end(), is.begin()).first;
    if (differs == was.end()) return std::nullopt;
    // The offset counts through Data1 and then Data2; past Data1 its size is taken off to get the
    // place within the second block.
    const size_t record = static_cast<size_t>(differs - was.begin());
    const int block = record < blocks.Data1.size() ? 0 : 1;
    const size_t at = block == 0 ? record : record - blocks.Data1.size();
    for (const TStoredField& f : StoredFields) {
        const size_t end = f.Offset + f.Width() * static_cast<size_t>(f.Count);
        if (f.Block != block || at < f.Offset || at >= end) continue;
        // Elements are named from 1: byte 5 of a field whose elements are 4 wide gives 5 / 4 + 1,
        // so "[2]".
        const int k = static_cast<int>((at - f.Offset) / f.Width()) + 1;
        const std::string name =
            f.Count == 1 ? f.Name : std::string(f.Name) + "[" + std::to_string(k) + "]";
        return Fault("state: ", name, *differs);
    }
    // The byte belongs to no stored field, so its block and place are all there is to name it by.
    return Fault("state: ", (block == 0 ? "Data1 byte " : "Data2 byte ") + std::to_string(at),
                 *differs);
}

// ---- Domains ------------------------------------------------------------------------------

std::optional<std::string> DealFault(const std::string& where, const THistoryDeal& deal, bool last,
                                     bool newest) {
    const TBounded numbers[] = {{"Dealer", deal.Dealer, 1, CardCount},
                                {"Picked", deal.Picked, 0, CardCount},
                                {"Result", static_cast<int32_t>(deal.Result), 0,
                                 static_cast<int32_t>(TPickResult::Unknown)},
                                {"StakeAfter", deal.StakeAfter, 0, Unbounded}};
    if (auto fault = OutOfBounds(where, numbers)) return fault;
    // Dealer is at least 1 by now, so a Picked of 0, no card known, is not caught here.
    if (deal.Picked == deal.Dealer)
        return Fault(where, "Picked", deal.Picked, ", the dealer's card");
    if (deal.Result != TPickResult::Pending) return std::nullopt;
    if (deal.Picked != 0) return Fault(where, "Picked", deal.Picked, " in a deal still pending");
    // A deal may be pending only as the last one of the newest game; the 0 reported is the value
    // of Pending.
    if (!newest) return Fault(where, "Result", 0, ", pending in an older game");
    if (!last) return Fault(where, "Result", 0, ", pending before the last deal");
    return std::nullopt;
}

std::optional<std::string> GameFault(size_t index, const TGameRecord& game) {
    const std::string where = GameAt(index);
    const bool newest = index == 0;
    // A game read at a restart may not know its reels: all three stops are 0 then.
    const bool reelsUnknown = game.ReadAtRestart && !game.ReelsKnown();
    // One stop other than 0 makes the reels known, so a partial set such as 5, 0, 7 is refused
    // even for a game read at a restart.
    const int32_t leastStop = reelsUnknown ? 0 : 1;
    const TBounded numbers[] = {
        {"Number", game.Number, 1, Unbounded},
        {"Line", game.Line, 1, PayLineCount},
        {"Mul", game.Mul, 1, 6},
        {"Stops[1]", game.Stops[1], leastStop, StripLength},
        {"Stops[2]", game.Stops[2], leastStop, StripLength},
        {"Stops[3]", game.Stops[3], leastStop, StripLength},
        {"Win", game.Win, 0, Unbounded},
        {"End", static_cast<int32_t>(game.End), 0, static_cast<int32_t>(TGameEnd::Unseen)},
        {"Taken", game.Taken, 0, Unbounded},
        {"CreditBefore", game.CreditBefore, 0, Unbounded},
        {"CreditAfter", game.CreditAfter, 0, Unbounded},
        {"CoinsIn", game.CoinsIn, 0, Unbounded},
        {"PaidOut", game.PaidOut, 0, Unbounded},
        {"Resumed", game.Resumed, 0, Unbounded},
        {"Missed", game.Missed, 0, Unbounded},
        {"DealCount", game.DealCount, 0, Unbounded},
    };
    if (auto fault = TimeFault(where, game.Time)) return fault;
    if (auto fault = OutOfBounds(where, numbers)) return fault;
    // The next spin closes the game before it, so an offer can stand in the newest game alone.
    if (game.End == TGameEnd::Offered && !newest)
        return Fault(where, "End", static_cast<int32_t>(game.End), ", offered in an older game");
    const size_t kept = game.Deals.size();
    // FrameFault has already limited this for decoded bytes; a history passed in directly gets its
    // limit here.
    if (kept > MaxKeptDeals) return Fault(where, "kept deals", static_cast<int64_t>(kept));
    // The cast needs DealCount not to be negative, which the bounds above have made sure of. A
    // count of 40 with 32 kept is fine, 3 with 5 kept is not.
    if (static_cast<size_t>(game.DealCount) < kept)
        return Fault(where, "DealCount", game.DealCount,
                     ", fewer than the " + std::to_string(kept) + " kept");
    for (size_t d = 0; d < kept; ++d) {
        const std::string deal =
            "game " + std::to_string(index + 1) + ", deal " + std::to_string(d + 1) + ": ";
        if (auto fault = DealFault(deal, game.Deals[d], d + 1 == kept, newest)) return fault;
    }
    return std::nullopt;
}
} // namespace

std::optional<std::string> HistoryFault(const THistory& history) {
    TStateBlocks blocks;
    // The state is judged in its stored form, by the same checks that serve the blocks.
    SaveSnapshot(history.Seen, blocks);
    if (auto fault = Data1Fault(blocks)) return "state: " + *fault;
    if (auto fault = Data2Fault(blocks)) return "state: " + *fault;
    const TBounded totals[] = {{"PayInAtSpin", history.PayInAtSpin, 0, Unbounded},
                               {"PayOutAtSpin", history.PayOutAtSpin, 0, Unbounded}};
    if (auto fault = OutOfBounds("", totals)) return fault;
    const std::vector<TGameRecord>& games = history.Games;
    if (games.size() > MaxGames) return Fault("", "games", static_cast<int64_t>(games.size()));
    for (size_t i = 0; i < games.size(); ++i) {
        if (auto fault = GameFault(i, games[i])) return fault;
        // Numbers must fall strictly from the newest game on, but may skip: 12, 11, 9 passes,
        // while 12, 12 is refused.
        if (i > 0 && games[i].Number >= games[i - 1].Number)
            return Fault(GameAt(i), "Number", games[i].Number,
                         ", not below game " + std::to_string(i) + "'s " +
                             std::to_string(games[i - 1].Number));
    }
    return std::nullopt;
}

TBytes EncodeHistory(const THistory& history) {
    TBytes bytes;
    TFieldWriter out(bytes);
    out.Head(Magic, HistoryFormatVersion);
    TStateBlocks blocks;
    SaveSnapshot(history.Seen, blocks);
    out.Raw(blocks.Bytes());
    out.I32(history.PayInAtSpin);
    out.I32(history.PayOutAtSpin);
    // This byte lands at GamesAt, where FrameFault looks for it.
    out.U8(static_cast<int64_t>(history.Games.size()));
    for (const TGameRecord& game : history.Games) {
        out.I32(game.Number);
        WriteTime(out, game.Time);
        out.U8(game.Line);
        out.U8(game.Mul);
        for (int k = 1; k <= 3; ++k) out.U8(game.Stops[k]);
        out.I32(game.Win);
        out.U8(static_cast<uint8_t>(game.End));
        for (const int32_t money : {game.Taken, game.CreditBefore, game.CreditAfter, game.CoinsIn,
                                    game.PaidOut, game.Resumed})
            out.I32(money);
        out.U8(game.ReadAtRestart ? 1 : 0);
        out.I32(game.Missed);
        out.I32(game.DealCount);
        // The count has to stay the last byte before the deals, since FrameFault finds it at
        // KeptDealsInGame.
        out.U8(static_cast<int64_t>(game.Deals.size()));
        for (const THistoryDeal& deal : game.Deals) {
            out.U8(deal.Dealer);
            out.U8(deal.Picked);
            out.U8(static_cast<uint8_t>(deal.Result));
            out.I32(deal.StakeAfter);
        }
    }
    out.Seal();
    return bytes;
}

std::optional<THistory> DecodeHistory(const TBytes& bytes, std::string& fault) {
    if (auto why = FrameFault(bytes)) return Refused(fault, *why);
    TFieldReader in(bytes, HeadSize);
    // FrameFault has proved the length, so Raw yields exactly the Size bytes that the unchecked
    // dereference counts on.
    const TStateBlocks blocks = *TStateBlocks::FromBytes(in.Raw(TStateBlocks::Size));
    // This has to look at the raw blocks: once loaded into Seen, a byte the fields cannot express
    // would be gone.
    if (auto why = StateBytesFault(blocks)) return Refused(fault, *why);
    THistory history;
    LoadSnapshot(blocks, history.Seen);
    history.PayInAtSpin = in.I32();
    history.PayOutAtSpin = in.I32();
    // FrameFault has held this count to MaxGames, and each game's kept deals to MaxKeptDeals, so
    // the resizes stay small.
    history.Games.resize(static_cast<size_t>(in.U8()));
    for (size_t i = 0; i < history.Games.size(); ++i) {
        TGameRecord& game = history.Games[i];
        game.Number = in.I32();
        game.Time = ReadTime(in);
        game.Line = in.U8();
        game.Mul = in.U8();
        for (int k = 1; k <= 3; ++k) game.Stops[k] = in.U8();
        game.Win = in.I32();
        game.End = static_cast<TGameEnd>(in.U8()); // any byte: the enum is a uint8_t
        for (int32_t* money : {&game.Taken, &game.CreditBefore, &game.CreditAfter, &game.CoinsIn,
                               &game.PaidOut, &game.Resumed})
            *money = in.I32();
        const int32_t atRestart = in.U8();
        // A bool cannot carry a 2 on to HistoryFault, so the byte is refused here, while its value
        // can still be reported.
        if (atRestart > 1) return Refused(fault, Fault(GameAt(i), "ReadAtRestart", atRestart));
        game.ReadAtRestart = atRestart == 1;
        game.Missed = in.I32();
        game.DealCount = in.I32();
        game.Deals.resize(static_cast<size_t>(in.U8()));
        for (THistoryDeal& deal : game.Deals) {
            deal.Dealer = in.U8();
            deal.Picked = in.U8();
            deal.Result = static_cast<TPickResult>(in.U8());
            deal.StakeAfter = in.I32();
        }
    }
    // End, Result and the numbers were taken over unjudged, so nothing may be returned before this
    // check passes.
    if (auto why = HistoryFault(history)) return Refused(fault, *why);
    return history;
}
