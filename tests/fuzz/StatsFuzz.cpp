// Any bytes as the statistics file: they are refused with a named fault, or what is read is
// statistics whose figures agree, that write back to exactly those bytes and read out as
// figures, and that go on counting money exactly: a spin, a coin and a pay-out followed after
// them add what they moved, no more and no less. The first byte says how the rest is taken
// (support/FuzzedFile.h): as the file, resealed, or as changes to sound statistics.
#include <string>

#include "common/NumText.h"
#include "stats/StatsFormat.h"
#include "stats/StatsPictures.h"
#include "stats/StatsText.h"
#include "support/FuzzedFile.h"
#include "support/SampleStats.h"

namespace {
const TBytes& SoundFile() {
    static const TBytes bytes = EncodeStats(FullStats());
    return bytes;
}

void CheckText(const TStatistics& stats) {
    for (const TFigure& figure : StatsFigures(stats))
        for (const std::string& value : figure.Values)
            Check(!value.empty(), "every figure has a value", figure.Name);
    const std::string credit = CreditSentence(CreditPicture(stats));
    const std::string now = "credit " + GroupedNumText(stats.Now.Credit) + " now";
    Check(credit.compare(0, now.size(), now) == 0, "the credit picture begins with now", credit);
}

// The state the statistics last saw, as far as their cursor tells it, then one spin of eight
// lines at x1 winning 315, with a coin of 10 and a pay-out of 5 beside it.
void CheckMoney(TStatistics stats) {
    const TStatsCursor at = stats.Cursor;
    TMachineState state = FreshMachine();
    state.StartCount = at.Game, state.PayIn = at.PayIn, state.PayOut = at.PayOut;
    THistory history = THistory::StartingAt(state);
    const bool spins = at.Game < INT32_MAX, coins = at.PayIn <= INT32_MAX - 10,
               pays = at.PayOut <= INT32_MAX - 5;
    state.Line = 8, state.Credit = 100;
    if (spins) {
        state.StartCount = at.Game + 1;
        state.Stops[1] = 17, state.Stops[2] = 13, state.Stops[3] = 10;
        state.PendingWin = 315;
    }
    if (coins) state.PayIn = at.PayIn + 10;
    if (pays) state.PayOut = at.PayOut + 5;
    history.Follow(state, 0, {}, false);
    const TStatsColumn before = stats.AllTime;
    stats.Follow(history, false);
    const TStatsColumn& after = stats.AllTime;
    const auto added = [](int64_t was, int64_t is, int64_t by, const char* what) {
        Check(is - was == by, what, std::to_string(was) + " -> " + std::to_string(is));
    };
    added(before.Spins, after.Spins, spins, "a spin counts once");
    added(before.Bet, after.Bet, spins ? 8 : 0, "the bet in all grows by the spin's bet");
    added(before.Won, after.Won, spins ? 315 : 0, "the wins grow by the spin's win");
    added(before.CoinsIn, after.CoinsIn, coins ? 10 : 0, "the coins grow by the coin");
    added(before.PaidOut, after.PaidOut, pays ? 5 : 0, "the pay-outs grow by the pay-out");
    added(0, stats.Run.Spins, spins, "this run counts the spin");
    Check(stats.Now.Credit == 100, "now is the state's credit");
    // Counts far from the limit stay in agreement after it.
    const int64_t half = MostCount / 2;
    if (before.Spins < half && before.Bet < half && before.Won < half && before.CoinsIn < half &&
        before.PaidOut < half)
        if (auto fault = StatsFault(stats)) Fail("what is followed stays sound", *fault);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TBytes bytes = FuzzedFile(data, size, SoundFile());
    std::string fault;
    const std::optional<TStatistics> stats = DecodeStats(bytes, fault);
    if (!stats) {
        Check(!fault.empty(), "a refusal names its fault");
        return 0;
    }
    if (auto unsound = StatsFault(*stats)) Fail("what is read is sound", *unsound);
    Check(EncodeStats(*stats) == bytes, "what is read writes back to the same bytes");
    CheckText(*stats);
    CheckMoney(*stats);
    return 0;
}
