/*
 * Turns the statistics into a sealed block of bytes and back, and names the first figure that is
 * out of range or at odds with the others. Decoding has two stages: FrameFault settles the head,
 * the exact length and the checksum, so that the fields can be read without further length checks,
 * and StatsFault then holds the figures against each other. CountsOf is the one list of a column's
 * counts that the encoder, the decoder and the range check all walk. Later checks rely on earlier
 * ones having passed.
 */
#include "stats/StatsFormat.h"

#include <array>
#include <limits>

#include "history/FileFields.h"

namespace {
constexpr uint8_t Magic[4] = {'T', 'V', 'G', 'S'};
constexpr size_t TimeSize = 7, CursorSize = 18;
// With two pick classes and eight line settings this is 10 + 6 + 3 + 16 = 35 counts, or 280 bytes.
// It must match the list in CountsOf.
constexpr size_t CountsInAColumn = 10 + 3 * PickClassCount + 3 + 2 * PayLineCount;
constexpr size_t ColumnSize = 8 * CountsInAColumn;
// Offset of the byte that counts the credit points; the 12 bytes before it are the point for now.
// With a head of 8 bytes: 8 + 7 + 18 + 280 + 12 = 325.
constexpr size_t CreditsAt = HeadSize + TimeSize + CursorSize + ColumnSize + 12;
constexpr size_t CreditSize = 12, ReturnSize = 16, CrcSize = 4;
constexpr size_t EmptySize = CreditsAt + 1 + 8 + 1 + CrcSize;
constexpr int64_t Int32Most = std::numeric_limits<int32_t>::max();

// ---- The frame ----------------------------------------------------------------------------

// Magic, version, the length the counts ask for, the checksum and the reserved field.
std::optional<std::string> FrameFault(const TBytes& bytes) {
    if (auto fault = HeadFault(bytes, Magic, StatsFormatVersion)) return fault;
    const size_t size = bytes.size();
    size_t expected = EmptySize;
    const auto length = [&](const char* least) {
        return "length " + std::to_string(size) + ", expected " + least + std::to_string(expected);
    };
    if (size < expected) return length("at least ");
    const int32_t credits = bytes[CreditsAt];
    if (credits > CreditTrailLength) return Fault("", "credit points", credits);
    expected += static_cast<size_t>(credits) * CreditSize;
    if (size < expected) return length("at least ");
    // With no return point added yet, their count is the last byte ahead of the checksum. Two
    // credit points make `expected` 339 + 24 = 363, so the count stands at 363 - 4 - 1 = 358.
    const int32_t returns = bytes[expected - CrcSize - 1];
    if (returns > ReturnTrailLength) return Fault("", "return points", returns);
    expected += static_cast<size_t>(returns) * ReturnSize;
    if (size != expected) return length("");
    if (auto why = ChecksumFault(bytes)) return why;
    return ReservedFault(bytes);
}

// ---- The column's fields, in their stored order -------------------------------------------

// Every count of a column in its stored order.
std::array<int64_t*, CountsInAColumn> CountsOf(TStatsColumn& c) {
    // A place in this list is both the place in the stored bytes and the index CountName takes, so
    // moving an entry changes the format and shifts the names. The pointers last only as long as
    // `c`.
    return {&c.Spins,         &c.Unseen,         &c.Bet,          &c.Won,
            &c.Hits,          &c.BiggestWin,     &c.LongestDry,   &c.Dry,
            &c.DoubleGames,   &c.DoubleGain,     &c.Picks[0].Won, &c.Picks[0].Tie,
            &c.Picks[0].Lost, &c.Picks[1].Won,   &c.Picks[1].Tie, &c.Picks[1].Lost,
            &c.UnknownPicks,  &c.CoinsIn,        &c.PaidOut,      &c.Lines[0].Spins,
            &c.Lines[0].Bet,  &c.Lines[1].Spins, &c.Lines[1].Bet, &c.Lines[2].Spins,
            &c.Lines[2].Bet,  &c.Lines[3].Spins, &c.Lines[3].Bet, &c.Lines[4].Spins,
            &c.Lines[4].Bet,  &c.Lines[5].Spins, &c.Lines[5].Bet, &c.Lines[6].Spins,
            &c.Lines[6].Bet,  &c.Lines[7].Spins, &c.Lines[7].Bet};
}

// The name a fault gives the count at `index` of CountsOf.
std::string CountName(size_t index) {
    static const char* const Named[] = {"Spins",       "Unseen",     "Bet",        "Won",
                                        "Hits",        "BiggestWin", "LongestDry", "Dry",
                                        "DoubleGames", "DoubleGain"};
    const size_t named = sizeof Named / sizeof Named[0];
    if (index < named) return Named[index];
    index -= named;
    if (index < 3 * PickClassCount) {
        static const char* const Results[] = {"Won", "Tie", "Lost"};
        return std::string("picks ") + Results[index % 3] +
               (index < 3 ? " (any dealer)" : " (high dealer)");
    }
    index -= 3 * PickClassCount;
    static const char* const Money[] = {"UnknownPicks", "CoinsIn", "PaidOut"};
    if (index < 3) return Money[index];
    index -= 3;
    // Spins and Bet alternate: index 22 has come down to 3 here, so 3 / 2 + 1 = 2 and the odd rest
    // give "line setting 2 Bet".
    return "line setting " + std::to_string(index / 2 + 1) + (index % 2 ? " Bet" : " Spins");
}

// ---- Domains and agreement ----------------------------------------------------------------

// `a` is at most `b` x `times`, without forming the product.
bool AtMostTimes(int64_t a, int64_t b, int64_t times) {
    // Rounds a / times up and compares that with b, as b x times could overflow. With b = 2 and
    // times = 6, a = 12 gives 17 / 6 = 2 and passes, a = 13 gives 18 / 6 = 3 and fails. When
    // `times` is 0, only an `a` of 0 or less passes.
    return a <= 0 || (times > 0 && (a + times - 1) / times <= b);
}

std::optional<std::string> Against(const char* field, int64_t value, const std::string& why) {
    return Fault("all time: ", field, value, ", " + why);
}

// Holds each setting's bet against its spins, then the sums against the column's totals. Four
// spins on three lines must have bet 12 to 72: 11 / 3 = 3 falls short of 4, and 73 / 18 rounds up
// to 5. A setting without spins must have bet nothing.
std::optional<std::string> LinesFault(const TStatsColumn& c) {
    int64_t spins = 0, bet = 0; // each at most MostCount, so eight of them add up safely
    for (int lines = 1; lines <= PayLineCount; ++lines) {
        const TLineCounts& line = c.Lines[static_cast<size_t>(lines - 1)];
        const std::string name = "line setting " + std::to_string(lines) + " ";
        // Every spin of it bet lines x 1 to lines x 6.
        if (line.Bet / lines < line.Spins || !AtMostTimes(line.Bet, line.Spins, 6 * lines))
            return Fault("all time: ", name + "Bet", line.Bet,
                         ", not what " + std::to_string(line.Spins) + " spins bet");
        spins += line.Spins;
        bet += line.Bet;
    }
    if (spins != c.SeenSpins())
        return Against("Spins", c.Spins, "not the spins of the line settings and those unseen");
    if (bet != c.Bet) return Against("Bet", c.Bet, "not what the line settings bet");
    return std::nullopt;
}

// By value, because CountsOf needs a column it can point into for writing. The plain ranges come
// first so that the sums and differences after them cannot overflow.
std::optional<std::string> ColumnFault(TStatsColumn c) {
    // Each count within what play can reach before any two are set against each other.
    const auto all = CountsOf(c);
    for (size_t i = 0; i < all.size(); ++i) {
        // DoubleGain is the one count that may be negative; comparing addresses finds it without
        // relying on its index.
        const int64_t least = all[i] == &c.DoubleGain ? -MostCount : 0;
        if (*all[i] < least || *all[i] > MostCount)
            return Fault("all time: ", CountName(i), *all[i]);
    }
    // These bounds come from other counts of the same column. With 8 seen spins and 3 hits,
    // LongestDry is at most 5. BiggestWin must be at least 1 once there is a hit and 0 while there
    // is none, and DoubleGain cannot take away more than was won.
    const TBounded counts[] = {
        {"Unseen", c.Unseen, 0, c.Spins},
        {"Hits", c.Hits, 0, c.SeenSpins()},
        {"BiggestWin", c.BiggestWin, c.Hits > 0 ? 1 : 0, c.Hits > 0 ? Int32Most : 0},
        {"LongestDry", c.LongestDry, 0, c.SeenSpins() - c.Hits},
        {"Dry", c.Dry, 0, c.LongestDry},
        {"DoubleGames", c.DoubleGames, 0, c.Hits},
        {"DoubleGain", c.DoubleGain, -c.Won, MostCount},
    };
    // The check of Won that follows builds on these bounds: 3 hits with a biggest win of 50 must
    // have won 50 to 150. Without a hit BiggestWin is 0, so Won must be 0 too.
    if (auto bounded = OutOfBounds("all time: ", counts)) return bounded;
    // A win is some spin's: no more than the hits at the biggest, no less than the biggest.
    if (c.Won < c.BiggestWin || !AtMostTimes(c.Won, c.Hits, c.BiggestWin))
        return Against("Won", c.Won, "not what the hits can have won");
    // A double game credits at most 64 times the win it began with.
    if (!AtMostTimes(c.DoubleGain, c.Won, 63))
        return Against("DoubleGain", c.DoubleGain, "more than the wins can have doubled to");
    const TPickCounts known = c.KnownPicks();
    if (c.DoubleGames > known.All() + c.UnknownPicks)
        return Against("DoubleGames", c.DoubleGames, "more than the picks");
    return LinesFault(c);
}

// While Counted is unset, Picks and Ended must both be 0.
std::optional<std::string> CursorFault(const TStatsCursor& at) {
    const TBounded fields[] = {{"Game", at.Game, 0, Int32Most},
                               {"Picks", at.Picks, 0, at.Counted ? Int32Most : 0},
                               {"Ended", at.Ended, 0, at.Counted ? 1 : 0},
                               {"PayIn", at.PayIn, 0, Int32Most},
                               {"PayOut", at.PayOut, 0, Int32Most}};
    return OutOfBounds("cursor: ", fields);
}

std::optional<std::string> PointFault(const std::string& where, const TCreditPoint& point) {
    const TBounded fields[] = {{"Credit", point.Credit, 0, Int32Most},
                               {"CoinsIn", point.CoinsIn, 0, Int32Most},
                               {"PaidOut", point.PaidOut, 0, Int32Most}};
    return OutOfBounds(where, fields);
}

// Point i stands at (i + 1) x step seen spins, for every such number up to the spins seen; a
// step above 1 came from halving a full trail.
std::optional<std::string> ReturnsFault(const TStatistics& stats) {
    const int64_t step = stats.ReturnStep, seen = stats.AllTime.SeenSpins();
    // A power of two shares no bit with the number below it: 8 & 7 is 0, but 12 & 11 is 8.
    // Refusing a step below 1 also keeps the division that follows from dividing by 0.
    if (step < 1 || (step & (step - 1)) != 0 || step > MostCount)
        return Fault("", "ReturnStep", step, ", no power of two");
    // Halving a full trail of 128 leaves 64 points, so a step above 1 needs at least that many. At
    // 300 seen spins, step 4 gives 75 points and passes; step 8 would give 37 and fails.
    const auto points = static_cast<int64_t>(stats.Returns.size());
    if (points != seen / step || (step > 1 && points < ReturnTrailLength / 2))
        return Fault("", "return points", points,
                     ", not one every " + std::to_string(step) + " of " + std::to_string(seen) +
                         " spins");
    TReturnPoint before;
    for (size_t i = 0; i < stats.Returns.size(); ++i) {
        const TReturnPoint& point = stats.Returns[i];
        const std::string where = "return point " + std::to_string(i + 1) + ": ";
        // Points hold running totals: they may stand still from one to the next, but not fall or
        // pass the all-time total.
        if (point.Bet < before.Bet || point.Bet > stats.AllTime.Bet)
            return Fault(where, "Bet", point.Bet, ", out of order");
        if (point.Won < before.Won || point.Won > stats.AllTime.Won)
            return Fault(where, "Won", point.Won, ", out of order");
        before = point;
    }
    return std::nullopt;
}
} // namespace

// Leaves this run's column alone, as it is not stored. The all-time column is checked before the
// trails, because their limits come from its totals.
std::optional<std::string> StatsFault(const TStatistics& stats) {
    if (auto fault = TimeFault("Began: ", stats.Began)) return fault;
    if (auto fault = CursorFault(stats.Cursor)) return fault;
    if (auto fault = ColumnFault(stats.AllTime)) return fault;
    if (auto fault = PointFault("now: ", stats.Now)) return fault;
    const auto credits = static_cast<int64_t>(stats.Credits.size());
    if (credits > CreditTrailLength || credits > stats.AllTime.Spins)
        return Fault("", "credit points", credits, ", more than the spins");
    for (size_t i = 0; i < stats.Credits.size(); ++i)
        if (auto fault =
                PointFault("credit point " + std::to_string(i + 1) + ": ", stats.Credits[i]))
            return fault;
    return ReturnsFault(stats);
}

TBytes EncodeStats(const TStatistics& stats) {
    TBytes bytes;
    bytes.reserve(EmptySize + stats.Credits.size() * CreditSize +
                  stats.Returns.size() * ReturnSize);
    TFieldWriter out(bytes);
    out.Head(Magic, StatsFormatVersion);
    WriteTime(out, stats.Began);
    const TStatsCursor& at = stats.Cursor;
    out.I32(at.Game);
    out.U8(at.Counted ? 1 : 0);
    out.I32(at.Picks);
    out.U8(at.Ended ? 1 : 0);
    out.I32(at.PayIn);
    out.I32(at.PayOut);
    TStatsColumn all = stats.AllTime;
    for (const int64_t* count : CountsOf(all)) out.I64(*count);
    const auto point = [&](const TCreditPoint& p) {
        for (const int32_t money : {p.Credit, p.CoinsIn, p.PaidOut}) out.I32(money);
    };
    point(stats.Now);
    out.U8(static_cast<int64_t>(stats.Credits.size()));
    for (const TCreditPoint& p : stats.Credits) point(p);
    out.I64(stats.ReturnStep);
    out.U8(static_cast<int64_t>(stats.Returns.size()));
    for (const TReturnPoint& p : stats.Returns) {
        out.I64(p.Bet);
        out.I64(p.Won);
    }
    out.Seal();
    return bytes;
}

std::optional<TStatistics> DecodeStats(const TBytes& bytes, std::string& fault) {
    // All reads below rely on this: the length has been matched to both counts, so no read runs
    // past the end and neither resize exceeds its trail's limit.
    if (auto why = FrameFault(bytes)) return Refused(fault, *why);
    TFieldReader in(bytes, HeadSize);
    TStatistics stats;
    stats.Began = ReadTime(in);
    TStatsCursor& at = stats.Cursor;
    at.Game = in.I32();
    // Kept as a number until checked: turned straight into a bool, a stored 2 would become true
    // and encode back as 1, so the bytes would not come back the same.
    const int32_t counted = in.U8();
    at.Picks = in.I32();
    const int32_t ended = in.U8();
    if (counted > 1) return Refused(fault, Fault("cursor: ", "Counted", counted));
    if (ended > 1) return Refused(fault, Fault("cursor: ", "Ended", ended));
    at.Counted = counted == 1;
    at.Ended = ended == 1;
    at.PayIn = in.I32();
    at.PayOut = in.I32();
    for (int64_t* count : CountsOf(stats.AllTime)) *count = in.I64();
    const auto point = [&](TCreditPoint& p) {
        for (int32_t* money : {&p.Credit, &p.CoinsIn, &p.PaidOut}) *money = in.I32();
    };
    point(stats.Now);
    stats.Credits.resize(static_cast<size_t>(in.U8()));
    for (TCreditPoint& p : stats.Credits) point(p);
    stats.ReturnStep = in.I64();
    stats.Returns.resize(static_cast<size_t>(in.U8()));
    for (TReturnPoint& p : stats.Returns) {
        p.Bet = in.I64();
        p.Won = in.I64();
    }
    if (auto why = StatsFault(stats)) return Refused(fault, *why);
    return stats;
}
