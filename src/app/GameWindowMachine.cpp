// Handlers of the machine panel: the spin and the commands that move money and set the bet.
#include <algorithm>
#include <exception>

#include "app/GameWindow.h"
#include "app/Spoken.h"
#include "common/NumText.h"
#include "machine/Arith.h"
#include "machine/PayLines.h"
#include "machine/Reels.h"
#include "machine/Spin.h"

namespace {
// What stands before a line's pay in its win label.
const char* const LinePrefix[PayLineCount] = {"- ", "- ", "- ", "\\ ", "/ ", "", "", ""};
} // namespace

void TGameWindow::ButtonStartClick() {
    if (!Offers(*ButtonStart)) return;
    Win = 0;
    PendingWin = 0;
    for (int k = 1; k <= PayLineCount; ++k) LineWinLabel(k)->SetCaption(ElevenBlanks);
    for (int reel = 1; reel <= 3; ++reel)
        for (int row = 1; row <= 3; ++row) Cell(reel, row)->SetColor(clWhite);
    if (Credit < Bet) {
        RepaintLineWins();
        Host().Announce(NoSpinAnnouncement(*this)); // a sighted player sees the credit
        return;
    }

    Credit = Saturated(int64_t{Credit} - Bet);
    StartCount = Saturated(int64_t{StartCount} + 1);
    // The draws decide the spin at the press. Its outcome, the stops it ends on and the win
    // they pay, is stored with the charged bet in one write before the reels turn, so a kill
    // during the animation costs nothing. The window still shows no win until they stand.
    const TReelSteps steps = DrawSteps(Random);
    TMachineState outcome = *this;
    for (int reel = 1; reel <= 3; ++reel)
        outcome.Stops[reel] = StopAfter(Stops[reel], steps[reel - 1]);
    outcome.PendingWin = Saturated(int64_t{PlayedLinesPay(outcome.Stops, Line)} * Mul);
    SaveState(outcome);
    // From here to the last frame the spin is one unit: no command is offered, nothing is
    // saved over the outcome above, and what it pays is that outcome, not a sum worked out
    // again from fields a click in a pause could have reached.
    Spinning = true;
    try {
        // The cleared line wins are drawn with the first frame: from the press to that frame
        // nothing but the state's write is waited for.
        TurnReels(steps, true, [&] {
            RepaintLineWins();
            ShowCounters();
        });
    } catch (const std::exception&) {
        StandAt(outcome, true);
        throw;
    } catch (...) { // not an error of the program's: nothing more is done here
        Spinning = false;
        throw;
    }
    StandAt(outcome, false);
    UpdateDisplay();
    Host().Announce(SpinAnnouncement(*this, *this));
}

// However the animation ends, by an error too, the reels stand where the stored spin ends.
// The turned reels already stand there; only an animation cut off by an error is put right.
void TGameWindow::StandAt(const TMachineState& outcome, bool cutOff) {
    Spinning = false;
    if (cutOff) {
        Stops = outcome.Stops;
        for (int reel = 1; reel <= 3; ++reel) WriteReel(reel);
        RepaintLineWins();
        ShowCounters();
    }
    ShowLineWins();
    PendingWin = outcome.PendingWin;
    if (PendingWin > 0) {
        ShowWinOffer(true);
        Win = 0;
        Sounds.Play(WinSound(Stops, Line));
    }
}

void TGameWindow::RepaintLineWins() {
    for (int k = 1; k <= PayLineCount; ++k) LineWinLabel(k)->Repaint();
}

void TGameWindow::WriteReel(int reel) {
    const TStrip& strip = ReelStrip(reel);
    const int64_t stop = Stops[reel];
    for (int row = 1; row <= 3; ++row) Cell(reel, row)->SetCaption(StopText(strip, stop + row - 2));
}

void TGameWindow::MoveReel(int reel) {
    Stops[reel] = StopAfter(Stops[reel], 1);
    WriteReel(reel);
    for (int row = 1; row <= 3; ++row) Cell(reel, row)->Repaint();
}

void TGameWindow::TurnReels(const TReelSteps& steps, bool animated,
                            const std::function<void()>& withFirstFrame) {
    // The draws decided the stops. Steps nobody sees (a silent spin, or what is left of an
    // animation the player cut short) only move the stops, and the cells are written once
    // the reels stand: writing each step's captions would cost more than the picture. The
    // reels still turning when the player cuts it short are heard to stop together.
    bool shown = animated, stood = false;
    int32_t taken = 0;
    while (shown && taken < steps[2]) {
        ++taken;
        if (taken <= steps[0]) MoveReel(1);
        if (taken <= steps[1]) MoveReel(2);
        MoveReel(3);
        Sounds.Play(StepSound(steps, taken));
        stood = taken == steps[2];
        // The spin's outcome was stored at the press; the history takes the spin once the
        // first frame is up, so a kill during the animation still finds it there.
        if (taken == 1) {
            if (withFirstFrame) withFirstFrame();
            KeepHistoryFile();
        }
        shown = Host().Pause(20);
    }
    for (int reel = 1; reel <= 3; ++reel) {
        const int32_t left = steps[reel - 1] - std::min(taken, steps[reel - 1]);
        if (left == 0) continue;
        Stops[reel] = StopAfter(Stops[reel], left);
        WriteReel(reel);
    }
    if (animated && !shown) {
        for (int reel = 1; reel <= 3; ++reel)
            for (int row = 1; row <= 3; ++row) Cell(reel, row)->Repaint();
        if (!stood) Sounds.Play(TSound::Stop3);
    }
}

void TGameWindow::SpinReels(bool animated) {
    if (PendingWin > 0) {
        for (int reel = 1; reel <= 3; ++reel) WriteReel(reel);
        return;
    }
    TurnReels(DrawSteps(Random), animated);
}

int32_t TGameWindow::ShowLineWins() {
    int32_t total = 0;
    for (int k = 1; k <= PayLineCount; ++k) {
        if (!LinePlayed(k, Line)) continue;
        const int32_t pay = LineWin(Stops, k);
        if (pay <= 0) continue;
        for (const TCell& cell : PayLineCells[static_cast<size_t>(k - 1)])
            Cell(cell.Reel, cell.Row)->SetColor(clRed);
        std::string text = LinePrefix[k - 1] + Trimmed(NumText(pay));
        if (Mul > 1) text += "x" + NumText(Mul);
        LineWinLabel(k)->SetCaption(text);
        total += pay;
    }
    return total;
}

void TGameWindow::ButtonLineClick(int k) {
    if (!Offers(*LineButton(1))) return; // every bet and money button shares one offer
    Line = k;
    UpdateDisplay();
    Host().Announce(BetAnnouncement(*this));
}

void TGameWindow::ButtonMulClick(int k) {
    if (!Offers(*MulButton(1))) return;
    Mul = k;
    UpdateDisplay();
    Host().Announce(BetAnnouncement(*this));
}

void TGameWindow::InsertCoin(int32_t amount) {
    if (!Offers(*CoinButton(10))) return;
    // A coin that the credit could not hold is handed back, like a full hopper would.
    if (!FitsInt32(int64_t{Credit} + amount)) return;
    PayIn = Saturated(int64_t{PayIn} + amount);
    if (PaidThisGame != 0) {
        PaidThisGame = 0;
        CoinsThisGame = 0;
    }
    CoinsThisGame = Saturated(int64_t{CoinsThisGame} + amount);
    Credit += amount;
    Sounds.Play(TSound::Coin);
    UpdateDisplay();
    Host().Announce(CoinAnnouncement(*this));
}

void TGameWindow::ButtonPayOutClick() {
    if (!Offers(*ButtonPayOut)) return;
    const int32_t paid = Credit;
    if (Credit > 0) Sounds.Play(TSound::PayOut); // an empty hopper pays nothing to hear
    PayOut = Saturated(int64_t{PayOut} + Credit);
    PaidThisGame = Saturated(int64_t{PaidThisGame} + Credit);
    Credit = 0;
    UpdateDisplay();
    Host().Announce(PayOutAnnouncement(*this, paid));
}

void TGameWindow::CollectWin(int32_t amount) {
    Win = amount;
    int32_t paidOutFirst = 0;
    if (!FitsInt32(int64_t{Credit} + amount)) {
        // The credit cannot hold the win: hand the credit out first, so nothing is lost.
        paidOutFirst = Credit;
        PayOut = Saturated(int64_t{PayOut} + Credit);
        PaidThisGame = Saturated(int64_t{PaidThisGame} + Credit);
        Credit = 0;
    }
    Credit += amount;
    PendingWin = 0;
    Stake = 0;
    ShowWinOffer(false);
    UpdateDisplay();
    Host().Announce(TakeAnnouncement(*this, paidOutFirst));
}

void TGameWindow::ShowWinOffer(bool offered) {
    ButtonStart->SetVisible(!offered);
    ButtonDouble->SetVisible(offered);
    ButtonTakeWin->SetVisible(offered);
    NumPendingWin->SetVisible(offered);
}

void TGameWindow::ButtonTakeWinClick() {
    if (!Offers(*ButtonTakeWin)) return;
    CollectWin(PendingWin);
}
