// Every clickable control against every phase: a click acts only where the player sees the
// control offered, and anything else changes nothing, stored or shown.
#include "Phases.h"

namespace {
const char* const Clickable[] = {"ButtonStart",
                                 "ButtonLine1",
                                 "ButtonLine2",
                                 "ButtonLine3",
                                 "ButtonLine4",
                                 "ButtonLine5",
                                 "ButtonLine6",
                                 "ButtonLine7",
                                 "ButtonLine8",
                                 "ButtonMul1",
                                 "ButtonMul2",
                                 "ButtonMul3",
                                 "ButtonMul4",
                                 "ButtonMul5",
                                 "ButtonMul6",
                                 "ButtonCoin10",
                                 "ButtonCoin50",
                                 "ButtonCoin100",
                                 "ButtonCoin500",
                                 "ButtonPayOut",
                                 "ButtonDouble",
                                 "ButtonTakeWin",
                                 "ButtonDoubleAgain",
                                 "ButtonEndDouble",
                                 "Card2",
                                 "Card3",
                                 "Card4",
                                 "Card5",
                                 "Card6"};

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// What each phase offers, written out from what the player sees in it.
bool Offered(TAt at, const std::string& name) {
    switch (at) {
    case TAt::Ready:
        return name == "ButtonStart" || StartsWith(name, "ButtonLine") ||
               StartsWith(name, "ButtonMul") || StartsWith(name, "ButtonCoin") ||
               name == "ButtonPayOut";
    case TAt::Spinning:
        return false;
    case TAt::WinOffer:
        return StartsWith(name, "ButtonLine") || StartsWith(name, "ButtonMul") ||
               StartsWith(name, "ButtonCoin") || name == "ButtonPayOut" || name == "ButtonDouble" ||
               name == "ButtonTakeWin";
    case TAt::AwaitPick:
        return StartsWith(name, "Card");
    case TAt::PickShown:
    case TAt::CapRestarted:
        return name == "ButtonDoubleAgain" || name == "ButtonEndDouble";
    case TAt::Cap:
        return name == "ButtonEndDouble";
    }
    return false;
}

struct DoorCase {
    TAt At;
    std::string Control;
    bool Acts;
};
void PrintTo(const DoorCase& c, std::ostream* out) {
    *out << c.Control << " in " << PhaseName(c.At);
}

std::vector<DoorCase> AllCases() {
    std::vector<DoorCase> cases;
    for (TAt at : EveryPhase)
        for (const char* name : Clickable) cases.push_back({at, name, Offered(at, name)});
    return cases;
}

class Door : public FormTest, public testing::WithParamInterface<DoorCase> {};
} // namespace

// Sends the click as the host receives it; one that is not offered is also sent straight to
// its handler, which must turn it away by itself.
TEST_P(Door, AClickActsOnlyWhereItsPhaseOffersIt) {
    const DoorCase& c = GetParam();
    InPhase(*this, c.At, [&] {
        TControl* control = Find(c.Control);
        ASSERT_NE(control, nullptr);
        QueueDeal(*this); // a deal or a spin, should the click make one
        const std::string before = Observed(*this);
        control->Click();
        if (c.Acts) {
            EXPECT_NE(Observed(*this), before) << "the click did nothing";
            EXPECT_TRUE(Host.Errors.empty()) << Host.Errors.front();
            return;
        }
        EXPECT_EQ(Observed(*this), before) << "through the door";
        control->OnClick();
        EXPECT_EQ(Observed(*this), before) << "straight at the handler";
    });
}

INSTANTIATE_TEST_SUITE_P(EveryControlInEveryPhase, Door, testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::string(PhaseName(info.param.At)) + "_" +
                                    info.param.Control;
                         });

// Caught a click on the hidden Double that stored a double game (AwaitingPick 1) with no win,
// a state the next start calls damaged.
TEST_F(FormTest, TheHiddenDoubleOfAMachineWithoutAWinStoresNothing) {
    SetBet(1, 1, 100);
    const TBytes stored = Storage.Files.Files[Storage.Store.Recovery.Path()];
    for (int32_t d : {7, 12, 25, 38, 51, 0}) Random.Push(d);
    Form.ButtonDouble->Click();
    Form.ButtonDoubleClick();
    EXPECT_EQ(Form.AwaitingPick, 0);
    EXPECT_EQ(Random.Count, 0);
    EXPECT_EQ(Storage.Files.Files[Storage.Store.Recovery.Path()], stored);
}

// A handler that is running keeps the door shut: an event that arrives meanwhile (a message
// sent during an error box) is dropped, not run inside it.
TEST_F(FormTest, NoEventRunsInsideAnother) {
    SetBet(1, 1, 100);
    bool inner = false;
    Form.RunEvent([&] {
        Form.CoinButton(100)->Click();
        Form.RunEvent([&] { inner = true; });
    });
    EXPECT_FALSE(inner);
    EXPECT_EQ(Form.Credit, 100);
    Form.CoinButton(100)->Click();
    EXPECT_EQ(Form.Credit, 200) << "the door opens again once the event has ended";
}
