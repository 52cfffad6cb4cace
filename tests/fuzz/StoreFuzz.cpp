// Arbitrary bytes as the stored state: the recovery file, the registry values (the blocks,
// the older layout, "Recovery" and "Carried"), the history and the statistics go through
// loading and the start-up rebuild on the headless window, then a handful of clicks chosen
// from the input are played. Whatever was stored, a sound recovery file is played unless a
// sound "Recovery" value or a later history says it was stored over; play must keep the money
// in balance (coins in - paid out - credit = bets - wins), and the statistics of the run must
// count the same spins, bets, coins and pay-outs; it must never lower a lifetime counter, never
// reach a state the start's checks would set aside as damage, and a second run must find what
// the first one left, a double game with its stake and its cards as they lay, and the
// statistics as they were written.
#include <cstdio>
#include <cstdlib>

#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "history/HistoryFormat.h"
#include "stats/StatsFormat.h"
#include "store/MemoryStorage.h"
#include "support/GameRun.h"
#include "support/ReferenceCrc.h"

namespace {
[[noreturn]] void Fail(const char* what, int64_t a, int64_t b) {
    std::fprintf(stderr, "money check failed: %s (%lld, %lld)\n", what, static_cast<long long>(a),
                 static_cast<long long>(b));
    std::abort();
}

void Check(bool holds, const char* what, int64_t a = 0, int64_t b = 0) {
    if (!holds) Fail(what, a, b);
}

class TInput {
public:
    TInput(const uint8_t* data, size_t size) : Data(data), Size(size) {}
    uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    TBytes Bytes(size_t count) {
        TBytes bytes;
        while (count-- && At < Size) bytes.push_back(Data[At++]);
        return bytes;
    }
    bool Empty() const { return At >= Size; }

private:
    const uint8_t* Data;
    size_t Size;
    size_t At = 0;
};

// The draws follow from the input; the clock plays no part.
class TSeeded : public TMersenneRandom {
public:
    using TMersenneRandom::TMersenneRandom;
    void Randomize() override {}
};

// Stored bytes: raw, or made of small numbers so that the domains' edges come up often
// (a field of random bytes is almost never a sound Line or Mul).
TBytes Stored(TInput& in, size_t size) {
    const uint8_t mode = in.Byte();
    if (mode % 3 == 0) return in.Bytes(mode / 3 % (size + 8));
    TBytes bytes;
    while (bytes.size() < size) {
        const uint8_t b = in.Byte();
        const uint32_t number = b & 0x80 ? uint32_t{in.Byte()} | uint32_t{in.Byte()} << 8 |
                                               uint32_t{in.Byte()} << 16 | uint32_t{in.Byte()} << 24
                                         : static_cast<uint32_t>((b & 0x7F) - 8);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(number >> (8 * i)));
    }
    bytes.resize(size);
    return bytes;
}

TRegistryValue Value(TInput& in, size_t size) {
    const uint8_t type = in.Byte();
    TRegistryValue value;
    value.Type = static_cast<TValueType>(type % 6); // None .. Dword, and one foreign type
    if (type % 6 < 3 && type & 0x40) value.Type = TValueType::Binary;
    value.Data = Stored(in, size);
    return value;
}

const char* const OlderNames[] = {"PayIn",     "PayOut",   "StartCount", "Line",
                                  "Mul",       "Credit",   "Win",        "InsertCone",
                                  "WinGame",   "WinFirst", "WinBet",     "StartDouble",
                                  "MaxDouble", "BarPos",   "SelKart",    "ShowKart"};

// The state of stored bytes, as many as there are of the 96.
TMachineState StateOf(const TBytes& bytes) {
    TBytes record = bytes;
    record.resize(TStateBlocks::Size); // the missing ones zero
    TMachineState s = FreshMachine();
    LoadSnapshot(*TStateBlocks::FromBytes(record), s);
    return s;
}

TBytes BytesOf(const TMachineState& s) {
    TStateBlocks blocks;
    SaveSnapshot(s, blocks);
    return blocks.Bytes();
}

// The state that stored bytes give, as a start plays it: the stops of a machine with no
// pending win are drawn anew, and bytes of no field do not count.
TBytes AsPlayed(const TBytes& bytes) {
    TMachineState s = StateOf(bytes);
    if (s.PendingWin == 0) s.Stops[1] = s.Stops[2] = s.Stops[3] = 0;
    return BytesOf(s);
}

// None of the counters that play never lowers lower, one higher.
bool Later(const TMachineState& a, const TMachineState& b) {
    return a.StartCount >= b.StartCount && a.PayIn >= b.PayIn && a.PayOut >= b.PayOut &&
           (a.StartCount > b.StartCount || a.PayIn > b.PayIn || a.PayOut > b.PayOut);
}

bool Sound(const TBytes& bytes) {
    if (bytes.size() < 96) return false;
    TStateBlocks blocks;
    std::copy_n(bytes.begin(), 36, blocks.Data1.begin());
    std::copy_n(bytes.begin() + 36, 60, blocks.Data2.begin());
    return !Data1Fault(blocks) && !Data2Fault(blocks);
}

// Fills the key; `machine` is the key filled before, whose blocks a user's "Carried" may name.
void FillKey(TInput& in, TMemoryKey& key, uint8_t how, const TMemoryKey* machine = nullptr) {
    key.Exists = (how & 1) != 0;
    key.Writable = (how & 2) == 0;
    key.Readable = (how & 4) == 0;
    key.Creatable = (how & 8) == 0;
    key.RefusesWrites = (how & 16) != 0;
    if (!key.Exists) return;
    if (how & 32) {
        for (const char* name : OlderNames)
            if (in.Byte() & 1) key.Values[name] = Value(in, 4);
    } else {
        key.Values["Data1"] = Value(in, 36);
        if (in.Byte() & 1) key.Values["Data2"] = Value(in, 60);
    }
    const uint8_t extra = in.Byte();
    if (extra & 1) key.Values[NewestValue] = Value(in, 96);
    if (extra & 2 && machine) {
        TRegistryValue carried{TValueType::Binary, {}};
        for (const char* name : {"Data1", "Data2"})
            if (machine->Values.count(name)) {
                const TBytes& data = machine->Values.at(name).Data;
                carried.Data.insert(carried.Data.end(), data.begin(), data.end());
            }
        key.Values[CarriedValue] = extra & 4 ? Value(in, 96) : carried;
    }
}

// A statistics file: raw bytes, or sound statistics begun at a stored state, as they are or
// with bytes changed and resealed, so that the figures' own checks are reached.
TBytes StoredStats(TInput& in) {
    const uint8_t mode = in.Byte();
    if (mode % 3 == 0) return Stored(in, 339);
    const THistory seen = THistory::StartingAt(StateOf(Stored(in, 96)));
    TBytes bytes = EncodeStats(TStatistics::StartingAt(seen, {2026, 1, 2, 3, 4, 5}));
    if (mode % 3 == 2) {
        for (uint8_t changes = in.Byte() % 8; changes > 0; --changes)
            bytes[in.Byte() % bytes.size()] = in.Byte();
        Reseal(bytes);
    }
    return bytes;
}

// The headless host without its log: nobody reads it here, and a spin would fill it.
class TQuietHost : public THeadlessHost {
public:
    void RepaintNow(TControl&) override {}
    bool Pause(int) override { return true; }
};

using TRun = TGameRun<TQuietHost>;

void CheckSound(const TMachineState& state) {
    TStateBlocks blocks;
    SaveSnapshot(state, blocks);
    Check(!Data1Fault(blocks) && !Data2Fault(blocks), "the state in play passes the check");
}

// One click on a control the player could reach, chosen by `pick`; returns the money it
// moves by the rules: bets charged and wins taken.
void Click(TGameWindow& form, uint8_t pick, int64_t& bets, int64_t& wins) {
    std::vector<TButton*> buttons;
    for (const auto& control : form.Controls())
        if (auto* button = dynamic_cast<TButton*>(control.get()); button && button->Visible())
            buttons.push_back(button);
    std::vector<int> images;
    for (int k = 2; k <= 6; ++k)
        if (form.CardImage(k)->Visible()) images.push_back(k);
    const size_t choices = buttons.size() + images.size();
    if (choices == 0) return;
    const size_t chosen = pick % choices;
    if (chosen >= buttons.size()) {
        form.CardImage(images[chosen - buttons.size()])->Click();
        return;
    }
    TButton* button = buttons[chosen];
    if (button == form.ButtonStart && form.Credit >= form.Bet) {
        Check(form.Bet >= 1 && form.Bet <= 48, "a bet is 1..48", form.Bet);
        bets += form.Bet;
    }
    if (button == form.ButtonTakeWin) wins += form.PendingWin;
    if (button == form.ButtonEndDouble) wins += form.Stake;
    button->Click();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TInput in(data, size);
    TMemoryStorage machine;
    machine.System.Variables["TMP"] = "C:\\Temp";
    const uint8_t layout = in.Byte();
    if (layout & 1) {
        const std::string path = "C:\\Temp\\Tarvel.$$$";
        machine.Files.Files[path] = Stored(in, 96);
        if (layout & 2) machine.Files.NotOrdinary.insert(path);
        if (layout & 4) machine.Files.ReadOnly.insert(path);
    }
    FillKey(in, machine.Registry.Machine, in.Byte());
    FillKey(in, machine.Registry.User, in.Byte(), &machine.Registry.Machine);
    std::optional<TBytes> seen; // the state a history file last saw
    if (layout & 8) {
        seen = Stored(in, 96);
        machine.Files.Files["C:\\Users\\Player\\AppData\\Local\\Tarvel\\History.dat"] =
            EncodeHistory(THistory::StartingAt(StateOf(*seen)));
    }
    if (layout & 16)
        machine.Files.Files["C:\\Users\\Player\\AppData\\Local\\Tarvel\\Statistics.dat"] =
            StoredStats(in);
    // What may be played over a sound recovery file: a sound "Recovery" value, stored after
    // it, and a later state the history saw.
    const std::string file = "C:\\Temp\\Tarvel.$$$";
    std::optional<TBytes> filed;
    if (machine.Files.Files.count(file) && !(layout & 6) && Sound(machine.Files.Files[file]))
        filed = AsPlayed(machine.Files.Files[file]);
    std::vector<TBytes> newer;
    for (const TMemoryKey* key : {&machine.Registry.Machine, &machine.Registry.User})
        if (key->Exists && key->Values.count(NewestValue) &&
            key->Values.at(NewestValue).Type == TValueType::Binary &&
            key->Values.at(NewestValue).Data.size() == 96 &&
            Sound(key->Values.at(NewestValue).Data))
            newer.push_back(AsPlayed(key->Values.at(NewestValue).Data));
    if (filed && seen && Later(StateOf(*seen), StateOf(*filed))) newer.push_back(AsPlayed(*seen));
    uint32_t seed = 0;
    for (int i = 0; i < 4; ++i) seed = seed << 8 | in.Byte();
    TSeeded random(seed);

    auto first = std::make_unique<TRun>(machine, random);
    TGameWindow& form = first->Form;
    CheckSound(form);
    if (filed) {
        const TBytes played = AsPlayed(BytesOf(form));
        bool allowed = played == *filed;
        for (const TBytes& n : newer) allowed = allowed || played == n;
        Check(allowed, "a sound recovery file is played unless a newer copy wins");
    }
    const TMachineState start = form;
    int64_t bets = 0, wins = 0;
    for (int clicks = 0; clicks < 24 && !in.Empty(); ++clicks) {
        const TMachineState before = form;
        Click(form, in.Byte(), bets, wins);
        Check(form.Credit >= 0, "credit never negative", form.Credit);
        Check(form.PayIn >= before.PayIn, "PayIn never goes down", before.PayIn, form.PayIn);
        Check(form.PayOut >= before.PayOut, "PayOut never goes down", before.PayOut, form.PayOut);
        Check(form.StartCount >= before.StartCount, "StartCount never goes down");
        Check(form.PendingWin >= 0 && form.Stake >= 0, "wins never negative");
        CheckSound(form); // else the next start would throw the stake or the credit away
    }
    // A lifetime counter at its limit stops counting by design; the balance needs both.
    const int32_t top = std::numeric_limits<int32_t>::max();
    if (form.PayIn < top && form.PayOut < top) {
        const int64_t in_ = int64_t{form.PayIn} - start.PayIn;
        const int64_t out = int64_t{form.PayOut} - start.PayOut;
        const int64_t credit = int64_t{form.Credit} - start.Credit;
        Check(in_ - out - credit == bets - wins, "coins in - paid out - credit = bets - wins",
              in_ - out - credit, bets - wins);
        // The statistics count this run's money as the state moved it.
        const TStatsColumn& run = first->Store.Stats.Run;
        if (first->Store.HistoryFollowed && form.StartCount < top) {
            Check(run.Spins == int64_t{form.StartCount} - start.StartCount,
                  "the statistics count every spin once", run.Spins,
                  int64_t{form.StartCount} - start.StartCount);
            Check(run.Unseen == 0 && run.Bet == bets, "the statistics count every bet", run.Bet,
                  bets);
            Check(run.CoinsIn == in_ && run.PaidOut == out,
                  "the statistics count the coins and pay-outs", run.CoinsIn - run.PaidOut,
                  in_ - out);
        }
    }
    const bool saving = first->Store.Saving;
    const TMachineState last = form;
    // Written at the end with the history, when both files take the changes.
    const bool counted = first->Store.HistoryKept && first->Store.StatsKept;
    const TStatsColumn allTime = first->Store.Stats.AllTime;
    first->Form.DoDestroy();
    first.reset();

    TRun second(machine, random);
    if (saving) {
        Check(second.Form.Credit == last.Credit, "the next run finds the credit", last.Credit,
              second.Form.Credit);
        Check(second.Form.PayIn == last.PayIn && second.Form.PayOut == last.PayOut &&
                  second.Form.StartCount == last.StartCount,
              "the next run finds the counters");
        Check(second.Form.PendingWin == last.PendingWin, "the next run finds the pending win",
              last.PendingWin, second.Form.PendingWin);
        if (last.PendingWin > 0) {
            Check(second.Form.Stake == last.Stake && second.Form.AwaitingPick == last.AwaitingPick,
                  "the next run finds the double game", last.Stake, second.Form.Stake);
            Check(second.Form.Cards == last.Cards && second.Form.CardFaceUp == last.CardFaceUp,
                  "the next run finds the cards as they lay");
        }
        if (counted)
            Check(second.Store.Stats.AllTime == allTime, "the next run finds the statistics",
                  allTime.Spins, second.Store.Stats.AllTime.Spins);
    }
    return 0;
}
