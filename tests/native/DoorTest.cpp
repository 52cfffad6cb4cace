// Every clickable control against every phase: a click acts only where the player sees the
// control offered, and anything else changes nothing, stored or shown.
#include <functional>
#include <sstream>

#include "FormFixture.h"
#include "double/Cards.h"

namespace {
// The phases a click can meet. Spinning: the click comes during a pause of the reels;
// CapRestarted: the double game at the cap, as the next start shows it.
enum class TAt { Ready, Spinning, WinOffer, AwaitPick, PickShown, Cap, CapRestarted };
const char* const AtNames[] = {"Ready",     "Spinning", "WinOffer",    "AwaitPick",
                               "PickShown", "Cap",      "CapRestarted"};

const char* const Clickable[] = {
    "ButtonStart",  "ButtonLine1",   "ButtonLine2",   "ButtonLine3",    "ButtonLine4",
    "ButtonLine5",  "ButtonLine6",   "ButtonLine7",   "ButtonLine8",    "ButtonMul1",
    "ButtonMul2",   "ButtonMul3",    "ButtonMul4",    "ButtonMul5",     "ButtonMul6",
    "ButtonIns10",  "ButtonIns50",   "ButtonIns100",  "ButtonIns500",   "ButtonPayOut",
    "ButtonDouble", "ButtonTakeWin", "ButtonDouble2", "ButtonTakeWin2", "Image2",
    "Image3",       "Image4",        "Image5",        "Image6"};

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// What each phase offers, written out from what the player sees in it.
bool Offered(TAt at, const std::string& name) {
    switch (at) {
    case TAt::Ready:
        return name == "ButtonStart" || StartsWith(name, "ButtonLine") ||
               StartsWith(name, "ButtonMul") || StartsWith(name, "ButtonIns") ||
               name == "ButtonPayOut";
    case TAt::Spinning:
        return false;
    case TAt::WinOffer:
        return StartsWith(name, "ButtonLine") || StartsWith(name, "ButtonMul") ||
               StartsWith(name, "ButtonIns") || name == "ButtonPayOut" || name == "ButtonDouble" ||
               name == "ButtonTakeWin";
    case TAt::AwaitPick:
        return StartsWith(name, "Image");
    case TAt::PickShown:
    case TAt::CapRestarted:
        return name == "ButtonDouble2" || name == "ButtonTakeWin2";
    case TAt::Cap:
        return name == "ButtonTakeWin2";
    }
    return false;
}

struct DoorCase {
    TAt At;
    std::string Control;
    bool Acts;
};
void PrintTo(const DoorCase& c, std::ostream* out) {
    *out << c.Control << " in " << AtNames[static_cast<int>(c.At)];
}

std::vector<DoorCase> AllCases() {
    std::vector<DoorCase> cases;
    for (TAt at : {TAt::Ready, TAt::Spinning, TAt::WinOffer, TAt::AwaitPick, TAt::PickShown,
                   TAt::Cap, TAt::CapRestarted})
        for (const char* name : Clickable) cases.push_back({at, name, Offered(at, name)});
    return cases;
}

class Door : public FormTest, public testing::WithParamInterface<DoorCase> {
protected:
    // Plays from a fresh machine to the phase, as the player would.
    void Reach(TAt at) {
        SetBet(1, 1, 100);
        if (at == TAt::Ready || at == TAt::Spinning) return;
        SpinTo(17, 13, 10); // line 1 pays 200
        ASSERT_EQ(Form.Phase(), TPhase::WinOffer);
        if (at == TAt::WinOffer) return;
        const bool capped = at == TAt::Cap || at == TAt::CapRestarted;
        for (int pick = 1; pick <= (capped ? 6 : 1); ++pick) {
            Deal();
            (pick == 1 ? Form.ButtonDouble : Form.ButtonDouble2)->Click();
            ASSERT_EQ(Form.Phase(), TPhase::AwaitPick) << "pick " << pick;
            if (at == TAt::AwaitPick) return;
            Form.Image2->Click(); // an ace against the 9: won
            ASSERT_EQ(Form.Phase(), TPhase::PickShown) << "pick " << pick;
        }
        if (capped) {
            ASSERT_EQ(Form.WinBet, Form.MaxDouble);
        }
        if (at == TAt::CapRestarted) Form.RestoreDoubleView();
    }
    // The draws of one deal: the dealer's 9, an ace at position 2, then four low cards.
    void Deal() {
        for (const char* card : {"9P", "AP", "2T", "3T", "4T", "5T"})
            for (int32_t n = 1; n <= CardCount; ++n)
                if (CardPicture(n) == card) Random.Push(n - 1);
    }
    // Everything a click could change: the state, the recovery file, the draws taken, what
    // the window shows and what it drew.
    std::string Observed() {
        std::ostringstream out;
        TStateBlocks blocks;
        SaveSnapshot(Form, blocks);
        out << "state";
        for (uint8_t byte : blocks.Data1) out << ' ' << int{byte};
        out << " |";
        for (uint8_t byte : blocks.Data2) out << ' ' << int{byte};
        out << "\nstored";
        for (uint8_t byte : Storage.Files.Files[Storage.Store.Recovery.Path()])
            out << ' ' << int{byte};
        out << "\ndraws " << Random.Count << ", drawn " << Host.Log.size() << ", errors "
            << Host.Errors.size() << "\nshown";
        for (const auto& control : Form.Controls()) {
            if (!control->Visible()) continue;
            out << ' ' << control->Name << '=' << control->Caption();
            if (const auto* image = dynamic_cast<const TImage*>(control.get()))
                out << image->Picture() << (image->Marked() ? "*" : "");
        }
        return out.str();
    }
    // Sends the click as the host receives it; one that is not offered is also sent straight
    // to its handler, which must turn it away by itself.
    void Check(const DoorCase& c) {
        TControl* control = Find(c.Control);
        ASSERT_NE(control, nullptr);
        Deal(); // a deal or a spin, should the click make one
        const std::string before = Observed();
        control->Click();
        if (c.Acts) {
            EXPECT_NE(Observed(), before) << "the click did nothing";
            EXPECT_TRUE(Host.Errors.empty()) << Host.Errors.front();
            return;
        }
        EXPECT_EQ(Observed(), before) << "through the door";
        control->OnClick();
        EXPECT_EQ(Observed(), before) << "straight at the handler";
    }
};
} // namespace

TEST_P(Door, AClickActsOnlyWhereItsPhaseOffersIt) {
    const DoorCase& c = GetParam();
    Reach(c.At);
    if (c.At != TAt::Spinning) {
        Check(c);
        return;
    }
    bool checked = false;
    Host.DuringPause = [&](int pause) {
        if (pause != 5) return;
        checked = true;
        Check(c);
    };
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    Form.ButtonStart->Click();
    EXPECT_TRUE(checked) << "the spin never paused";
}

INSTANTIATE_TEST_SUITE_P(EveryControlInEveryPhase, Door, testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::string(AtNames[static_cast<int>(info.param.At)]) + "_" +
                                    info.param.Control;
                         });

// Caught a click on the hidden Double that stored a double game (StartDouble 1) with no win,
// a state the next start calls damaged.
TEST_F(FormTest, TheHiddenDoubleOfAMachineWithoutAWinStoresNothing) {
    SetBet(1, 1, 100);
    const TBytes stored = Storage.Files.Files[Storage.Store.Recovery.Path()];
    for (int32_t d : {7, 12, 25, 38, 51, 0}) Random.Push(d);
    Form.ButtonDouble->Click();
    Form.ButtonDoubleClick();
    EXPECT_EQ(Form.StartDouble, 0);
    EXPECT_EQ(Random.Count, 0);
    EXPECT_EQ(Storage.Files.Files[Storage.Store.Recovery.Path()], stored);
}

// A handler that is running keeps the door shut: an event that arrives meanwhile (a message
// sent during an error box) is dropped, not run inside it.
TEST_F(FormTest, NoEventRunsInsideAnother) {
    SetBet(1, 1, 100);
    bool inner = false;
    Form.RunEvent([&] {
        Form.ButtonIns100->Click();
        Form.RunEvent([&] { inner = true; });
    });
    EXPECT_FALSE(inner);
    EXPECT_EQ(Form.Credit, 100);
    Form.ButtonIns100->Click();
    EXPECT_EQ(Form.Credit, 200) << "the door opens again once the event has ended";
}
