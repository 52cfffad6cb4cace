#pragma once
// A main window on the headless host with fixed draws, standing as a fresh machine shows
// itself after start-up: machine panel only, counters refreshed. FormTest is a test of one.
#include <gtest/gtest.h>

#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "double/Cards.h"
#include "store/MemoryStorage.h"
#include "support/AimSpin.h"
#include "support/FixedRandom.h"
#include "support/RecordedSounds.h"

// A pay line's win caption while the line has not won: eleven blanks.
inline constexpr const char* NoLineWin = "           ";

// Card numbers by picture name ("QP", "8T"), for readable deals.
inline int32_t Card(const std::string& name) {
    for (int card = 1; card <= CardCount; ++card)
        if (CardPicture(card) == name) return card;
    ADD_FAILURE() << "no card " << name;
    return 0;
}

struct TFreshMachine {
    TFreshMachine() : Form(Host, Random, Storage.Store, Sounds) {
        Form.HideDoublePanel();
        static_cast<TMachineState&>(Form) = FreshMachine();
        Form.Stops[1] = Form.Stops[2] = Form.Stops[3] = 20;
        Form.UpdateDisplay();
        Host.Log.clear();
    }
    TFreshMachine(const TFreshMachine&) = delete;
    TFreshMachine& operator=(const TFreshMachine&) = delete;

    TLabel* Label(const std::string& name) { return dynamic_cast<TLabel*>(Find(name)); }
    TControl* Find(const std::string& name) {
        TControl* control = Form.FindControl(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void SetBet(int32_t line, int32_t mul, int32_t credit) {
        Form.Line = line;
        Form.Mul = mul;
        Form.Credit = credit;
        Form.UpdateDisplay();
    }
    // A pending win of `win` offered as after a winning spin: START hidden, Double and
    // Take Win shown.
    void OfferWin(int32_t win) {
        Form.PendingWin = win;
        Form.ButtonStart->SetVisible(false);
        Form.ButtonDouble->SetVisible(true);
        Form.ButtonTakeWin->SetVisible(true);
        Form.NumPendingWin->SetVisible(true);
    }
    // Plays one spin that comes to rest at the given stops, drawing nothing.
    void SpinTo(int32_t s1, int32_t s2, int32_t s3);

    THeadlessHost Host;
    TFixedRandom Random;
    TMemoryStorage Storage;
    TRecordedSounds Sounds;
    TGameWindow Form;
};

class FormTest : public testing::Test, protected TFreshMachine {};
