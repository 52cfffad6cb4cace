#include "app/Bar1.h"

#include "app/Spoken.h"
#include "common/NumText.h"
#include "double/Cards.h"
#include "machine/Arith.h"

TForm1::TForm1(TControlHost& host, TRandom& random, TStore& store, TSoundOut& sounds)
    : TForm(host), Random(random), Store(store), Sounds(sounds) {
    CreateControls();
    BindEvents();
    ListPanels();
}

void TForm1::BindEvents() {
    OnCreate = [this] { FormCreate(); };
    OnDestroy = [this] { FormDestroy(); };
    OnTimer = [this] { FormTimer(); };
    ButtonStart->OnClick = [this] { ButtonStartClick(); };
    TButton* lines[] = {ButtonLine1, ButtonLine2, ButtonLine3, ButtonLine4,
                        ButtonLine5, ButtonLine6, ButtonLine7, ButtonLine8};
    for (int k = 1; k <= 8; ++k) lines[k - 1]->OnClick = [this, k] { ButtonLineClick(k); };
    TButton* muls[] = {ButtonMul1, ButtonMul2, ButtonMul3, ButtonMul4, ButtonMul5, ButtonMul6};
    for (int k = 1; k <= 6; ++k) muls[k - 1]->OnClick = [this, k] { ButtonMulClick(k); };
    const std::pair<TButton*, int32_t> coins[] = {
        {ButtonIns10, 10}, {ButtonIns50, 50}, {ButtonIns100, 100}, {ButtonIns500, 500}};
    for (const auto& [button, amount] : coins)
        button->OnClick = [this, a = amount] { InsertCoin(a); };
    ButtonPayOut->OnClick = [this] { ButtonPayOutClick(); };
    ButtonTakeWin->OnClick = [this] { ButtonTakeWinClick(); };
    ButtonDouble->OnClick = [this] { ButtonDoubleClick(); };
    ButtonDouble2->OnClick = [this] { ButtonDouble2Click(); };
    ButtonTakeWin2->OnClick = [this] { ButtonTakeWin2Click(); };
    for (int k = 2; k <= 6; ++k) CardImage(k)->OnClick = [this, k] { ImageClick(k); };
    OnKey = [this](char key) { return PickByKey(key); };
    BindKeys();
    OnAccessItems = [this] { return ReadingOrder(*this); };
    // After a win Enter takes it, the safe choice; with the win taken, Enter spins again.
    NextStepButtons = {ButtonTakeWin, ButtonTakeWin2, ButtonStart};
}

// A key for every action, so nobody has to Tab through the buttons to set up a spin. Digits
// choose what is numbered on the screen: the lines here, the cards in a deal (a panel where
// the line buttons are hidden; the form's OnKey presses those); Ctrl with a digit the
// multiplier, Shift with a digit the coin, smallest first; a letter the rest.
void TForm1::BindKeys() {
    ButtonStart->Shortcut = {'S'};
    TButton* lines[] = {ButtonLine1, ButtonLine2, ButtonLine3, ButtonLine4,
                        ButtonLine5, ButtonLine6, ButtonLine7, ButtonLine8};
    for (int k = 1; k <= 8; ++k) lines[k - 1]->Shortcut = {static_cast<char>('0' + k)};
    TButton* muls[] = {ButtonMul1, ButtonMul2, ButtonMul3, ButtonMul4, ButtonMul5, ButtonMul6};
    for (int k = 1; k <= 6; ++k) muls[k - 1]->Shortcut = {static_cast<char>('0' + k), true};
    TButton* coins[] = {ButtonIns10, ButtonIns50, ButtonIns100, ButtonIns500};
    for (int k = 1; k <= 4; ++k) coins[k - 1]->Shortcut = {static_cast<char>('0' + k), false, true};
    ButtonPayOut->Shortcut = {'P'};
    ButtonDouble->Shortcut = ButtonDouble2->Shortcut = {'D'};
    ButtonTakeWin->Shortcut = ButtonTakeWin2->Shortcut = {'T'};
    for (int k = 2; k <= DealSize; ++k) CardImage(k)->Shortcut = {static_cast<char>('0' + k - 1)};
}

void TForm1::ListPanels() {
    MachinePanel = {
        Bar_1_1,     Bar_1_2,         Bar_1_3,       Bar_2_1,       Bar_2_2,      Bar_2_3,
        Bar_3_1,     Bar_3_2,         Bar_3_3,       ButtonStart,   LabelWni,     NumWin,
        LabelBet,    NumBet,          ButtonLine1,   ButtonLine2,   ButtonLine3,  ButtonMul1,
        ButtonMul2,  ButtonMul3,      ButtonMul4,    ButtonMul5,    ButtonMul6,   LabelCredit,
        NumCredit,   ButtonPayOut,    ButtonIns10,   ButtonIns50,   ButtonIns100, ButtonIns500,
        NumPayOut,   NumPayIn,        LabelPayOut,   LabelPayIn,    LabelHlp16,   LabelHlp15,
        LabelHlp13,  LabelHlp12,      LabelHlp11,    LabelHlp10,    LabelHlp7,    LabelHlp6,
        LabelHlp5,   LabelHlp8,       LabelHlp9,     LabelHlp14,    LabelHlp4,    LabelHlp2,
        LabelHlp3,   LabelHlp1,       BoxInsCone,    BoxSetBet,     NumWinLine2,  NumWinLine1,
        NumWinLine3, LabelStartCount, NumStartCount, NumWinLine4,   NumWinLine5,  ButtonLine4,
        ButtonLine5, ButtonLine6,     ButtonLine7,   ButtonLine8,   LabelInsCon,  LabelWinGame,
        NumInsCon,   NumWinGame,      NumWinLine6,   NumWinLine7,   NumWinLine8,  LabelLine1,
        LabelLine2,  LabelLine3,      LabelLine4,    LabelLine5,    LabelLine6,   LabelLine7,
        LabelLine8,  ButtonDouble,    ButtonTakeWin, LabelWinFirst, NumWinFirst};
    DoublePanel = {Image1,      Image2,       Image3,        Image4,
                   Image5,      Image6,       LabelYourBet,  NumYourBet,
                   LabelDouble, NumDoubleBet, ButtonDouble2, ButtonTakeWin2,
                   LabelMax,    NumMax,       LabelWinBet,   NumWinBet};
}

TPhase TForm1::Phase() const {
    if (Spinning) return TPhase::Spinning;
    if (Image1->Visible()) return IsSet(StartDouble) ? TPhase::AwaitPick : TPhase::PickShown;
    return ButtonStart->Visible() ? TPhase::Ready : TPhase::WinOffer;
}

bool TForm1::Offers(const TControl& control) const {
    const TPhase phase = Phase();
    if (&control == ButtonStart) return phase == TPhase::Ready;
    if (&control == ButtonDouble || &control == ButtonTakeWin) return phase == TPhase::WinOffer;
    if (&control == ButtonDouble2) return phase == TPhase::PickShown && DoubleOffered();
    if (&control == ButtonTakeWin2) return phase == TPhase::PickShown;
    for (int k = 2; k <= DealSize; ++k)
        if (&control == CardImage(k)) return phase == TPhase::AwaitPick;
    if (control.Kind != TControlKind::Button) return false;
    // The line, multiplier, coin and pay-out buttons: the machine panel, with or without a win.
    return phase == TPhase::Ready || phase == TPhase::WinOffer;
}

// ---- Start-up and shut-down ------------------------------------------------------------

void TForm1::FormCreate() {
    HideDoublePanel();
    std::vector<std::string> notes;
    if (Store.Start(*this, notes) && Store.OpenHistory(notes)) LoadSnapshot(Store.Blocks, *this);
    ResumePlay();
    KeepHistorySoon(); // what the start added to the history, once the window stands
    ArmRetry();
    if (!notes.empty()) { // shown like any error of an event, once the window stands
        std::string text = notes.front();
        for (size_t i = 1; i < notes.size(); ++i) text += "\n\n" + notes[i];
        throw std::runtime_error(text);
    }
}

void TForm1::ResumePlay() {
    Random.Randomize();
    if (WinFirst == 0)
        for (int reel = 1; reel <= 3; ++reel) BarPos[reel] = Random.Draw(37) + 1;
    UpdateDisplay();
    SpinReels(false);
    if (WinFirst > 0) {
        // A win was pending: mark its lines again and offer it, or show the double game.
        ShowLineWins();
        ShowWinOffer(true);
        Win = 0;
        if (IsSet(StartDouble) || WinBet > 0) RestoreDoubleView();
    }
}

void TForm1::FormDestroy() {
    Host().SetTimer(0);
    if (!Store.Saving) return; // start-up could not reach the stored state: leave it alone
    // The file goes only once the registry holds the state on the disk. Without a key, or
    // when the key refuses (reported), the file keeps the state for the next start.
    Store.Close(*this);
}

void TForm1::SaveIfChanged(int picked) {
    if (Spinning) return; // the file holds the spin's outcome until the reels stand
    SaveState(*this, picked);
    KeepHistorySoon();
}

// The history's write is no part of what a press waits for: it comes once the change is on
// the screen. It never comes before the state's, which the next start plays.
// The timer tries the recovery file again while it is behind, and is off otherwise.
void TForm1::ArmRetry() {
    Host().SetTimer(Store.FileBehind ? FileRetryInterval : 0);
}

void TForm1::KeepHistorySoon() {
    if (Store.HistoryDue()) Host().Soon([this] { KeepHistoryFile(); });
}

void TForm1::KeepHistoryFile() {
    try {
        Store.KeepHistoryFile();
    } catch (...) {
        DeferError(std::current_exception());
    }
}

void TForm1::SaveState(const TMachineState& state, int picked) {
    try {
        Store.SaveIfChanged(state, picked);
    } catch (...) {
        DeferError(std::current_exception());
    }
    ArmRetry();
}

void TForm1::FormTimer() {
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

void TForm1::HideMachinePanel() {
    for (TControl* control : MachinePanel) control->SetVisible(false);
}

void TForm1::ShowMachinePanel() {
    for (TControl* control : MachinePanel) control->SetVisible(true);
}

void TForm1::HideDoublePanel() {
    for (TControl* control : DoublePanel) control->SetVisible(false);
}

void TForm1::ShowDoublePanel() {
    ButtonTakeWin2->SetCaption(TakeWinCaption);
    for (TControl* control : DoublePanel) control->SetVisible(true);
}

void TForm1::UpdateDisplay() {
    ShowCounters();
    SaveIfChanged();
}

void TForm1::ShowCounters() {
    TLabel* markers[] = {LabelLine2, LabelLine3, LabelLine4, LabelLine5,
                         LabelLine6, LabelLine7, LabelLine8};
    for (int k = 2; k <= 8; ++k) markers[k - 2]->SetFontColor(Line >= k ? clBlue : clGrayText);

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
    NumInsCon->SetCaption(NumText(InsertCone));
    NumWinGame->SetCaption(NumText(WinGame));
    NumWinFirst->SetCaption(Trimmed(NumText(WinFirst)));
}
