// Every stored field at the edges of its domain and one past them, loaded from the recovery
// file and from the registry: a sound state plays, anything else is damage that is named,
// kept aside or replaced, and never stored over the good state.
#include <functional>

#include "StartUpFixture.h"
#include "double/Cards.h"

namespace {
// Credit 555, no win pending.
TMachineState Plain() {
    // The money balances: 1000 paid in less 445 paid out is the credit of 555. The stops are all
    // nonzero, so a case that sets one to 0 tests that stop alone.
    TMachineState s = FreshMachine();
    s.PayIn = 1000, s.PayOut = 445, s.StartCount = 20, s.Credit = 555, s.Win = 30;
    s.CoinsThisGame = 500, s.PaidThisGame = 0, s.Line = 3, s.Mul = 2;
    for (int k = 1; k <= 3; ++k) s.Stops[k] = 5;
    return s;
}

// A double game after a won pick: 315 won on eight lines, doubled once.
TMachineState Doubling() {
    // These stops pay 315 on eight lines, so the win passes the check against the reels. The stake
    // is one doubling up, 315 * 2 = 630, and the cap is six doublings, 315 * 64 = 20160.
    TMachineState s = Plain();
    s.Line = 8, s.Mul = 1;
    s.Stops[1] = 17, s.Stops[2] = 13, s.Stops[3] = 10;
    s.PendingWin = 315, s.Stake = 630, s.StakeCap = 315 * 64;
    // Six different cards, with 52 the highest a card may be; Cards counts from 1, hence the k -
    // 1.
    const int32_t cards[] = {20, 52, 1, 2, 3, 4};
    for (int k = 1; k <= 6; ++k) s.Cards[k] = cards[k - 1], s.CardFaceUp[k] = 1;
    return s;
}

// The next deal of that game, as dealt: at 630, eighty bets, the dealer's card is a 9 or
// higher; only it lies face up until the pick.
TMachineState AwaitingPick() {
    TMachineState s = Doubling();
    s.AwaitingPick = 1;
    s.Cards[1] = 21; // the nine of clubs
    for (int k = 2; k <= 6; ++k) s.CardFaceUp[k] = 0;
    return s;
}

// A finished game leaves its cap, its cards and their flags as they were.
TMachineState AfterAGame() {
    TMachineState s = Plain();
    s.StakeCap = 315 * 64;
    for (int k = 1; k <= 6; ++k) s.Cards[k] = 10 + k, s.CardFaceUp[k] = 1;
    return s;
}

// Base is called anew for each test, so an edit never leaks into another case. InData2 says which
// stored block holds the edited field, and so which block is lost when the registry copy is
// damaged.
struct FieldCase {
    const char* Name;
    std::function<TMachineState()> Base;
    std::function<void(TMachineState&)> Edit;
    const char* Fault; // what the message names, or nothing when the state is sound
    bool InData2;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.Name;
}

using S = TMachineState&;
// Messages use the stored names, not the field names: CoinsThisGame is told as InsertCone, Stake
// as WinBet. CreditMax stops 10 short of INT32_MAX because the test adds 10 later. Card52 also
// moves card 2 to 51, since the base already holds 52 there and a repeated card is damage.
const FieldCase FieldCases[] = {
    {"Credit0", Plain, [](S s) { s.Credit = 0; }, nullptr, false},
    {"CreditMax", Plain, [](S s) { s.Credit = INT32_MAX - 10; }, nullptr, false},
    {"CreditMinus1", Plain, [](S s) { s.Credit = -1; }, "Credit = -1", false},
    {"PayInMinus1", Plain, [](S s) { s.PayIn = -1; }, "PayIn = -1", false},
    {"PayOutMinus1", Plain, [](S s) { s.PayOut = -1; }, "PayOut = -1", false},
    {"StartCountMinus1", Plain, [](S s) { s.StartCount = -1; }, "StartCount = -1", false},
    {"WinMinus1", Plain, [](S s) { s.Win = -1; }, "Win = -1", false},
    {"InsertConeMinus1", Plain, [](S s) { s.CoinsThisGame = -1; }, "InsertCone = -1", false},
    {"WinGameMinus1", Plain, [](S s) { s.PaidThisGame = -1; }, "WinGame = -1", false},
    {"Line1", Plain, [](S s) { s.Line = 1; }, nullptr, false},
    {"Line8", Plain, [](S s) { s.Line = 8; }, nullptr, false},
    {"Line0", Plain, [](S s) { s.Line = 0; }, "Line = 0", false},
    {"Line9", Plain, [](S s) { s.Line = 9; }, "Line = 9", false},
    {"LineMinus2", Plain, [](S s) { s.Line = -2; }, "Line = -2", false},
    {"Mul6", Plain, [](S s) { s.Mul = 6; }, nullptr, false},
    {"Mul0", Plain, [](S s) { s.Mul = 0; }, "Mul = 0", false},
    {"Mul7", Plain, [](S s) { s.Mul = 7; }, "Mul = 7", false},
    {"MulMinus1", Plain, [](S s) { s.Mul = -1; }, "Mul = -1", false},
    {"Stop38", Plain, [](S s) { s.Stops[2] = 38; }, nullptr, true},
    {"Stop39", Plain, [](S s) { s.Stops[2] = 39; }, "BarPos[2] = 39", true},
    {"StopMinus1", Plain, [](S s) { s.Stops[3] = -1; }, "BarPos[3] = -1", true},
    {"Stop0WithoutAWin", Plain, [](S s) { s.Stops[1] = 0; }, nullptr, true},
    {"Stop0UnderAWin", Doubling, [](S s) { s.Stops[1] = 0; }, "BarPos[1] = 0", true},
    {"Stop0OnReel3UnderAWin", Doubling, [](S s) { s.Stops[3] = 0; }, "BarPos[3] = 0", true},
    {"WinAtMul6", Plain,
     [](S s) {
         // A pending win must be one the stops pay, so line, multiplier, win and stops change
         // together; the win alone would be damage.
         s.Line = 1, s.Mul = 6, s.PendingWin = 30;
         s.Stops[1] = 1, s.Stops[2] = 5, s.Stops[3] = 3;
     },
     nullptr, true},
    {"ClosedCardTheDealers", Doubling, [](S s) { s.Cards[4] = s.Cards[1]; },
     "SelKart[4] = 20 twice", true},
    {"DoubleGame", Doubling, [](S) {}, nullptr, true},
    {"Card52", Doubling, [](S s) { s.Cards[3] = 52, s.Cards[2] = 51; }, nullptr, true},
    {"Card53", Doubling, [](S s) { s.Cards[3] = 53; }, "SelKart[3] = 53", true},
    {"CardMinus1", Doubling, [](S s) { s.Cards[4] = -1; }, "SelKart[4] = -1", true},
    {"CardTwice", Doubling, [](S s) { s.Cards[5] = 52; }, "SelKart[5] = 52 twice", true},
    {"NoCardInADoubleGame", Doubling, [](S s) { s.Cards[6] = 0; }, "SelKart[6] = 0", true},
    {"WinFirstTheStopsDoNotPay", Doubling, [](S s) { s.PendingWin = 316; }, "WinFirst = 316", true},
    {"WinBetAtTheCap", Doubling, [](S s) { s.Stake = s.StakeCap; }, nullptr, true},
    {"WinBetPastTheCap", Doubling, [](S s) { s.Stake = 5000, s.StakeCap = 640; }, "MaxDouble = 640",
     true},
    {"WinBetOffTheLadder", Doubling, [](S s) { s.Stake = 631; }, "WinBet = 631", true},
    {"MaxDoubleNotTheCap", Doubling, [](S s) { s.StakeCap -= 1; }, "MaxDouble = 20159", true},
    {"StartDoubleWithoutAWin", Plain, [](S s) { s.AwaitingPick = 1; }, "StartDouble = 1", true},
    {"WinBetWithoutAWin", Plain, [](S s) { s.Stake = 40; }, "WinBet = 40", true},
};

// What a stored double game shows and plays must be what a deal or a pick leaves: the
// dealer's card alone face up while a pick is awaited, all six once it is shown, and a
// dealer's card of 9 or higher where the stake alone shows the deal was at ten bets or more.
// What a finished game leaves is read by nothing before the next deal, and stays as stored.
const FieldCase PhaseCases[] = {
    {"AwaitingPickAsDealt", AwaitingPick, [](S) {}, nullptr, true},
    {"AwaitingPickWithAllSixFaceUp", AwaitingPick,
     [](S s) {
         for (int k = 1; k <= 6; ++k) s.CardFaceUp[k] = 1;
     },
     "ShowKart[2] = 1 while a pick is awaited", true},
    {"AwaitingPickWithALastCardFaceUp", AwaitingPick, [](S s) { s.CardFaceUp[6] = 1; },
     "ShowKart[6] = 1 while a pick is awaited", true},
    {"AwaitingPickWithTheDealersCardFaceDown", AwaitingPick, [](S s) { s.CardFaceUp[1] = 0; },
     "ShowKart[1] = 0 while a pick is awaited", true},
    {"AwaitingPickAtTheCap", AwaitingPick, [](S s) { s.Stake = s.StakeCap; }, nullptr, true},
    {"PickShownWithOnlyTheDealersCardFaceUp", Doubling,
     [](S s) {
         for (int k = 2; k <= 6; ++k) s.CardFaceUp[k] = 0;
     },
     "ShowKart[2] = 0 once the pick is shown", true},
    {"PickShownWithACardFaceDown", Doubling, [](S s) { s.CardFaceUp[4] = 0; },
     "ShowKart[4] = 0 once the pick is shown", true},
    {"PickShownWithTheDealersCardFaceDown", Doubling, [](S s) { s.CardFaceUp[1] = 0; },
     "ShowKart[1] = 0 once the pick is shown", true},
    {"DealerBelowANineAtEightyBets", AwaitingPick, [](S s) { s.Cards[1] = 20; },
     "SelKart[1] = 20, a dealer's card below a 9 at a stake of 480 or more", true},
    {"DealerTwoAtEightyBets", AwaitingPick, [](S s) { s.Cards[1] = 40; },
     "SelKart[1] = 40, a dealer's card below a 9", true},
    {"DealerAceAtEightyBets", AwaitingPick, [](S s) { s.Cards[1] = 13; }, nullptr, true},
    // 315 may be ten bets or not: no more than 31 of them is known.
    {"DealerBelowANineAtTheFirstWin", AwaitingPick,
     [](S s) { s.Stake = s.PendingWin, s.Cards[1] = 20; }, nullptr, true},
    {"DealerBelowANineOnceThePickIsShown", Doubling, [](S) {}, nullptr, true},
    {"AfterAGame", AfterAGame, [](S) {}, nullptr, true},
    {"AfterAGameWithAnyFlags", AfterAGame, [](S s) { s.CardFaceUp[1] = 0, s.CardFaceUp[3] = 0; },
     nullptr, true},
    {"AfterAGameACapNoGameSets", AfterAGame, [](S s) { s.StakeCap = 7; }, nullptr, true},
    {"WinOfferedAfterAGame",
     [] {
         TMachineState s = AfterAGame();
         s.Line = 8, s.Mul = 1, s.PendingWin = 315;
         s.Stops[1] = 17, s.Stops[2] = 13, s.Stops[3] = 10;
         s.CardFaceUp[2] = 0;
         return s;
     },
     [](S) {}, nullptr, true},
};

enum class TWhere { RecoveryFile, Registry };

// StartUp is already a fixture, used as such by the TEST_F below, so the parameter comes in
// through WithParamInterface.
class StoredFields : public StartUp,
                     public testing::WithParamInterface<std::tuple<FieldCase, TWhere>> {
protected:
    TMemoryKey& Key() { return Machine.Registry.Machine; }
};

// Stores one edited state, starts on it, checks what plays and what was told, then changes the
// credit, ends the run and starts again to see that the change was kept and the damage is not told
// twice.
TEST_P(StoredFields, LoadOrAreDamageNamedAndNeverStoredOverTheGoodState) {
    const FieldCase& c = std::get<0>(GetParam());
    const TWhere where = std::get<1>(GetParam());
    const bool inFile = where == TWhere::RecoveryFile;
    const std::string name = std::string(c.Name) + (inFile ? " in the file" : " in the key");
    TMachineState stored = c.Base();
    c.Edit(stored);
    // No case has a credit of 444, so that figure on the form shows the key was played and not the
    // file.
    TMachineState good = FreshMachine();
    good.Credit = 444;
    if (inFile) {
        PutKey(Key(), good);
        Machine.Files.Files[RecoveryPath] = FileOf(stored);
    } else {
        PutKey(Key(), stored);
    }
    // What plays: the stored state when sound; else the good key, or the key's sound block
    // with the fresh one in place of the damaged.
    TMachineState expected = stored;
    // One bad field rejects the file as a whole; nothing from it is mixed into the key's state.
    if (c.Fault && inFile) expected = good;
    if (c.Fault && !inFile) {
        // In the key each block stands or falls alone. Card53 spoils Data2, so the credit of 555
        // survives from Data1 while win, stake and cards come from the fresh state.
        TStateBlocks mixed, fresh;
        SaveSnapshot(stored, mixed);
        SaveSnapshot(FreshMachine(), fresh);
        if (c.InData2)
            mixed.Data2 = fresh.Data2;
        else
            mixed.Data1 = fresh.Data1;
        LoadSnapshot(mixed, expected);
    }
    // A start under a pending win must keep its stops, as the win depends on them; otherwise it
    // draws new ones.
    const bool drawsStops = expected.PendingWin == 0;

    auto first = drawsStops ? Start() : Start({});
    TGameWindow& form = first->Form;
    // Credit and Line come from Data1, PendingWin and Stake from Data2, so a wrong choice of
    // either block can show.
    EXPECT_EQ(form.Credit, expected.Credit) << name;
    EXPECT_EQ(form.Line, expected.Line) << name;
    EXPECT_EQ(form.PendingWin, expected.PendingWin) << name;
    EXPECT_EQ(form.Stake, expected.Stake) << name;
    if (c.Fault) {
        // Exactly one message, and an ASSERT because the next line reads the first element.
        ASSERT_EQ(first->Host.Errors.size(), 1u) << name;
        const std::string& told = first->Host.Errors[0];
        EXPECT_NE(told.find(c.Fault), std::string::npos) << name << ": " << told;
        const std::string store = inFile ? RecoveryPath
                                         : "HKEY_LOCAL_MACHINE\\Software\\Tarvel holds a "
                                           "damaged \"" +
                                               std::string(c.InData2 ? "Data2" : "Data1");
        EXPECT_NE(told.find(store), std::string::npos) << name << ": " << told;
        if (inFile) {
            // The copy kept aside must match the damaged file byte for byte.
            EXPECT_EQ(Machine.Files.Files[RecoveryPath + ".damaged-1"], FileOf(stored)) << name;
        }
    } else {
        // The streamed text is evaluated only on failure, so Errors[0] is not read while the list
        // is empty.
        EXPECT_TRUE(first->Host.Errors.empty()) << name << ": " << first->Host.Errors[0];
    }

    // A change the run must store, in whatever phase the state left it (a coin is offered
    // only on the machine panel).
    form.Credit += 10;
    form.UpdateDisplay();
    first->End();
    // The form is read after the end, so the run object must still be alive. The image is Data1 in
    // the first 36 bytes, then Data2.
    const TBytes last = FileOf(form);
    EXPECT_EQ(Key().Values["Data1"].Data, TBytes(last.begin(), last.begin() + 36)) << name;
    EXPECT_EQ(Key().Values["Data2"].Data, TBytes(last.begin() + 36, last.end())) << name;
    EXPECT_EQ(form.Credit, expected.Credit + 10) << name;
    EXPECT_EQ(Machine.Files.Files.count(RecoveryPath), 0u) << name << ": deleted at the end";
    // The normal end deletes the recovery file but leaves the damaged copy in place.
    EXPECT_EQ(Machine.Files.Files.count(RecoveryPath + ".damaged-1"), c.Fault && inFile ? 1u : 0u)
        << name;

    // Only the credit has changed since the first start, so expected still tells whether a win is
    // pending.
    auto second = expected.PendingWin == 0 ? Start() : Start({});
    EXPECT_EQ(second->Form.Credit, expected.Credit + 10) << name;
    EXPECT_TRUE(second->Host.Errors.empty()) << name << ": " << second->Host.Errors[0];
}

std::string CaseName(const testing::TestParamInfo<StoredFields::ParamType>& info) {
    const bool inFile = std::get<1>(info.param) == TWhere::RecoveryFile;
    return std::string(std::get<0>(info.param).Name) + (inFile ? "_File" : "_Key");
}

INSTANTIATE_TEST_SUITE_P(Domains, StoredFields,
                         testing::Combine(testing::ValuesIn(FieldCases),
                                          testing::Values(TWhere::RecoveryFile, TWhere::Registry)),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(Phases, StoredFields,
                         testing::Combine(testing::ValuesIn(PhaseCases),
                                          testing::Values(TWhere::RecoveryFile, TWhere::Registry)),
                         CaseName);

// After a restart at the cap of the double game the player may deal again or take the stake.
TEST_F(StartUp, ARestartAtTheCapOffersBothButtons) {
    TMachineState capped = Doubling();
    capped.Stake = capped.StakeCap;
    Machine.Files.Files[RecoveryPath] = FileOf(capped);
    auto run = Start({});
    // A stake stands and no pick is awaited, so the start returns to the moment after a won pick.
    EXPECT_EQ(run->Form.Phase(), TPhase::PickShown);
    EXPECT_TRUE(run->Form.ButtonDoubleAgain->Visible());
    EXPECT_TRUE(run->Form.Offers(*run->Form.ButtonDoubleAgain));
    EXPECT_TRUE(run->Form.ButtonEndDouble->Visible());
    EXPECT_EQ(run->Form.ButtonEndDouble->Caption(), "Take Win");
    run->Form.ButtonEndDoubleClick();
    // The stake replaces the first win and is not added to it: 555 + 20160 = 20715.
    EXPECT_EQ(run->Form.Credit, 555 + 315 * 64);
}
} // namespace
