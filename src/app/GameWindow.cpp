#include "app/GameWindow.h"

#include "app/Spoken.h"
#include "common/NumText.h"
#include "double/Cards.h"
#include "machine/Arith.h"

TGameWindow::TGameWindow(TControlHost& host, TRandom& random, TStore& store, TSoundOut& sounds)
    : TForm(host), Random(random), Store(store), Sounds(sounds) {
    CreateControls();
    BindEvents();
}

void TGameWindow::BindEvents() {
    OnCreate = [this] { FormCreate(); };
    OnDestroy = [this] { FormDestroy(); };
    OnTimer = [this] { FormTimer(); };
    ButtonStart->OnClick = [this] { ButtonStartClick(); };
    for (int k = 1; k <= PayLineCount; ++k)
        LineButton(k)->OnClick = [this, k] { ButtonLineClick(k); };
    for (int k = 1; k <= MultiplierCount; ++k)
        MulButton(k)->OnClick = [this, k] { ButtonMulClick(k); };
    for (const int32_t amount : CoinAmounts)
        CoinButton(amount)->OnClick = [this, amount] { InsertCoin(amount); };
    ButtonPayOut->OnClick = [this] { ButtonPayOutClick(); };
    ButtonTakeWin->OnClick = [this] { ButtonTakeWinClick(); };
    ButtonDouble->OnClick = [this] { ButtonDoubleClick(); };
    ButtonDoubleAgain->OnClick = [this] { ButtonDoubleAgainClick(); };
    ButtonEndDouble->OnClick = [this] { ButtonEndDoubleClick(); };
    for (int k = 2; k <= DealSize; ++k) CardImage(k)->OnClick = [this, k] { CardClick(k); };
    OnKey = [this](char key) { return PickByKey(key); };
    BindKeys();
    OnAccessItems = [this] { return ReadingOrder(*this); };
    // After a win Enter takes it, the safe choice; with the win taken, Enter spins again.
    NextStepButtons = {ButtonTakeWin, ButtonEndDouble, ButtonStart};
}

// A key for every action, so nobody has to Tab through the buttons to set up a spin. Digits
// choose what is numbered on the screen: the lines here, the cards in a deal (a panel where
// the line buttons are hidden; the form's OnKey presses those); Ctrl with a digit the
// multiplier, Shift with a digit the coin, smallest first; a letter the rest.
void TGameWindow::BindKeys() {
    const auto digit = [](size_t k) { return static_cast<char>('0' + k); };
    ButtonStart->Shortcut = {'S'};
    for (size_t k = 1; k <= LineButtons.size(); ++k) LineButtons[k - 1]->Shortcut = {digit(k)};
    for (size_t k = 1; k <= MulButtons.size(); ++k) MulButtons[k - 1]->Shortcut = {digit(k), true};
    for (size_t k = 1; k <= CoinButtons.size(); ++k)
        CoinButtons[k - 1]->Shortcut = {digit(k), false, true};
    ButtonPayOut->Shortcut = {'P'};
    ButtonDouble->Shortcut = ButtonDoubleAgain->Shortcut = {'D'};
    ButtonTakeWin->Shortcut = ButtonEndDouble->Shortcut = {'T'};
    for (int k = 2; k <= DealSize; ++k)
        CardImage(k)->Shortcut = {digit(static_cast<size_t>(k - 1))};
}

TPhase TGameWindow::Phase() const {
    if (Spinning) return TPhase::Spinning;
    if (CardImage(1)->Visible()) return IsSet(AwaitingPick) ? TPhase::AwaitPick : TPhase::PickShown;
    return ButtonStart->Visible() ? TPhase::Ready : TPhase::WinOffer;
}

bool TGameWindow::Offers(const TControl& control) const {
    const TPhase phase = Phase();
    if (&control == ButtonStart) return phase == TPhase::Ready;
    if (&control == ButtonDouble || &control == ButtonTakeWin) return phase == TPhase::WinOffer;
    if (&control == ButtonDoubleAgain) return phase == TPhase::PickShown && DoubleOffered();
    if (&control == ButtonEndDouble) return phase == TPhase::PickShown;
    for (int k = 2; k <= DealSize; ++k)
        if (&control == CardImage(k)) return phase == TPhase::AwaitPick;
    if (control.Kind != TControlKind::Button) return false;
    // The line, multiplier, coin and pay-out buttons: the machine panel, with or without a win.
    return phase == TPhase::Ready || phase == TPhase::WinOffer;
}

// ---- Start-up and shut-down ------------------------------------------------------------

void TGameWindow::FormCreate() {
    HideDoublePanel();
    std::vector<std::string> notes;
    if (Store.Start(*this, notes) && Store.OpenHistory(notes)) LoadSnapshot(Store.Blocks, *this);
    ResumePlay();
    KeepHistorySoon();    // what the start added to the history, once the window stands
    if (!notes.empty()) { // shown like any error of an event, once the window stands
        std::string text = notes.front();
        for (size_t i = 1; i < notes.size(); ++i) text += "\n\n" + notes[i];
        throw std::runtime_error(text);
    }
}

void TGameWindow::ResumePlay() {
    Random.Randomize();
    if (PendingWin == 0)
        for (int reel = 1; reel <= 3; ++reel) Stops[reel] = Random.Draw(37) + 1;
    UpdateDisplay();
    SpinReels(false);
    if (PendingWin > 0) {
        // A win was pending: mark its lines again and offer it, or show the double game.
        ShowLineWins();
        ShowWinOffer(true);
        Win = 0;
        if (IsSet(AwaitingPick) || Stake > 0) RestoreDoubleView();
    }
}

void TGameWindow::FormDestroy() {
    Host().SetTimer(0);
    if (!Store.Saving) return; // start-up could not reach the stored state: leave it alone
    // The file goes only once the registry holds the state on the disk. Without a key, or
    // when the key refuses (reported), the file keeps the state for the next start.
    Store.Close(*this);
}

void TGameWindow::SaveIfChanged(int picked) {
    if (Spinning) return; // the file holds the spin's outcome until the reels stand
    SaveState(*this, picked);
    KeepHistorySoon();
}

// The history's write, and the statistics' after it, are no part of what a press waits for:
// they come once the change is on the screen. They never come before the state's, which the
// next start plays.
// The timer tries the recovery file again while it is behind, and is off otherwise.
void TGameWindow::ArmRetry() {
    Host().SetTimer(Store.FileBehind ? FileRetryInterval : 0);
}

void TGameWindow::KeepHistorySoon() {
    if (Store.HistoryDue()) Host().Soon([this] { KeepHistoryFile(); });
}

void TGameWindow::KeepHistoryFile() {
    try {
        Store.KeepHistoryFile();
    } catch (...) {
        DeferError(std::current_exception());
    }
}

void TGameWindow::SaveState(const TMachineState& state, int picked) {
    try {
        Store.SaveIfChanged(state, picked);
    } catch (...) {
        DeferError(std::current_exception());
    }
    ArmRetry();
}

void TGameWindow::FormTimer() {
    // The file is behind: written even when nothing changed. A retry is no change of the
    // state: what it could not store was told at the change, and the key still holds what
    // it took then; a box every tick would stop play.
    try {
        Store.SaveIfChanged(*this);
    } catch (const std::exception&) {
    }
    ArmRetry();
    KeepHistorySoon();
}

// ---- Panels and refresh ----------------------------------------------------------------

void TGameWindow::HideMachinePanel() {
    for (TControl* control : MachinePanel) control->SetVisible(false);
}

void TGameWindow::ShowMachinePanel() {
    for (TControl* control : MachinePanel) control->SetVisible(true);
}

void TGameWindow::HideDoublePanel() {
    for (TControl* control : DoublePanel) control->SetVisible(false);
}

void TGameWindow::ShowDoublePanel() {
    ButtonEndDouble->SetCaption(TakeWinCaption);
    for (TControl* control : DoublePanel) control->SetVisible(true);
}

void TGameWindow::UpdateDisplay() {
    ShowCounters();
    SaveIfChanged();
}

void TGameWindow::ShowCounters() {
    // Line 1 is always played; its marker stays blue.
    for (int k = 2; k <= PayLineCount; ++k)
        LineMarker(k)->SetFontColor(Line >= k ? clBlue : clGrayText);

    // Line and Mul stay in 1..8 and 1..6 in play; a damaged stored state must not overflow.
    Bet = Saturated(int64_t{Line} * Mul);
    if (Mul <= 1)
        NumBet->SetCaption(NumText(Bet));
    else
        NumBet->SetCaption(Trimmed(NumText(Line)) + "x" + Trimmed(NumText(Mul)) + "=" +
                           NumText(Bet));
    NumBet->Repaint();
    NumCredit->SetCaption(NumText(Credit));
    NumCredit->Repaint();
    NumWin->SetCaption(NumText(Win));
    NumWin->Repaint();
    NumPayOut->SetCaption(NumText(PayOut));
    NumPayIn->SetCaption(NumText(PayIn));
    NumStartCount->SetCaption(NumText(StartCount));
    NumStartCount->Repaint();
    NumCoinsThisGame->SetCaption(NumText(CoinsThisGame));
    NumPaidThisGame->SetCaption(NumText(PaidThisGame));
    NumPendingWin->SetCaption(Trimmed(NumText(PendingWin)));
}
