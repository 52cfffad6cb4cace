/*
 * Brings a fresh machine to a wanted phase by playing it, runs a check there, and turns the
 * machine's state into text that can be compared before and after a click. Random draws are queued
 * ahead of the clicks that use them, so each path ends the same way every time.
 */
#include "Phases.h"

#include <sstream>

namespace {
// Follows one path through the game and returns at the phase asked for. A failed ASSERT leaves
// only this function, so InPhase still goes on to its check.
void Reach(TFreshMachine& m, TAt at) {
    m.SetBet(1, 1, 100);
    // A spin lasts only as long as the click on Start, so for Spinning the machine stops here at
    // Ready and InPhase does the rest.
    if (at == TAt::Ready || at == TAt::Spinning) return;
    m.SpinTo(17, 13, 10); // line 1 pays 200
    ASSERT_EQ(m.Form.Phase(), TPhase::WinOffer);
    if (at == TAt::WinOffer) return;
    const bool capped = at == TAt::Cap || at == TAt::CapRestarted;
    // Each pick won doubles the stake, so six take the 200 to 200 x 64 = 12800, where the cap is
    // expected.
    for (int pick = 1; pick <= (capped ? 6 : 1); ++pick) {
        QueueDeal(m);
        (pick == 1 ? m.Form.ButtonDouble : m.Form.ButtonDoubleAgain)->Click();
        ASSERT_EQ(m.Form.Phase(), TPhase::AwaitPick) << "pick " << pick;
        if (at == TAt::AwaitPick) return;
        m.Form.CardImage(2)->Click(); // an ace against the 9: won
        ASSERT_EQ(m.Form.Phase(), TPhase::PickShown) << "pick " << pick;
    }
    if (capped) {
        ASSERT_EQ(m.Form.Stake, m.Form.StakeCap);
    }
    if (at == TAt::CapRestarted) m.Form.RestoreDoubleView();
}
} // namespace

const char* PhaseName(TAt at) {
    // Indexed by the enum's value, so the names must stay in the order of TAt.
    static const char* const names[] = {"Ready",     "Spinning", "WinOffer",    "AwaitPick",
                                        "PickShown", "Cap",      "CapRestarted"};
    return names[static_cast<int>(at)];
}

void InPhase(TFreshMachine& m, TAt at, const std::function<void()>& check) {
    Reach(m, at);
    if (at != TAt::Spinning) {
        check();
        return;
    }
    bool checked = false;
    // The check runs inside the click on Start, with the reels still turning.
    m.Host.DuringPause = [&](int pause) {
        if (pause != 5) return;
        checked = true;
        check();
    };
    for (int32_t d : {0, 0, 0}) m.Random.Push(d);
    m.Form.ButtonStart->Click();
    // The hook holds references to this function's locals and must be gone before they are.
    m.Host.DuringPause = nullptr;
    EXPECT_TRUE(checked) << "the spin never paused";
}

void QueueDeal(TFreshMachine& m) {
    // Cards are numbered from 1 and draws from 0, hence the minus one.
    for (const char* card : {"9P", "AP", "2T", "3T", "4T", "5T"}) m.Random.Push(Card(card) - 1);
}

// Hidden controls are left out, and log, errors and announcements enter by number only, not by
// text.
std::string Observed(TFreshMachine& m) {
    std::ostringstream out;
    TStateBlocks blocks;
    SaveSnapshot(m.Form, blocks);
    out << "state";
    for (uint8_t byte : blocks.Data1) out << ' ' << int{byte};
    out << " |";
    for (uint8_t byte : blocks.Data2) out << ' ' << int{byte};
    out << "\nstored";
    for (uint8_t byte : m.Storage.Files.Files[m.Storage.Store.Recovery.Path()])
        out << ' ' << int{byte};
    out << "\ndraws " << m.Random.Count << ", drawn " << m.Host.Log.size() << ", errors "
        << m.Host.Errors.size() << ", said " << m.Host.Announcements.size() << "\nshown";
    for (const auto& control : m.Form.Controls()) {
        if (!control->Visible()) continue;
        out << ' ' << control->Name << '=' << control->Caption();
        if (const auto* image = dynamic_cast<const TImage*>(control.get()))
            out << image->Picture() << (image->Marked() ? "*" : "");
    }
    return out.str();
}
