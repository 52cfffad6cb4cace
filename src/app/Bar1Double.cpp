// Handlers of the double game: the pending win is staked on picking a card higher than the
// dealer's, doubling at most six times.

#include "app/Bar1.h"
#include "app/Spoken.h"
#include "common/NumText.h"
#include "double/Cards.h"
#include "double/Stakes.h"

void TForm1::ButtonDoubleClick() {
    if (!Offers(*ButtonDouble)) return;
    HideMachinePanel();
    ShowDoublePanel();
    BeginDouble();
}

void TForm1::BeginDouble() {
    MaxDouble = DoubleCap(WinFirst);
    WinBet = WinFirst;
    // The first win stays shown for the whole game, even once a lost pick has cleared it.
    NumYourBet->SetCaption(NumText(WinFirst));
    DealRound();
}

void TForm1::ButtonDouble2Click() {
    if (!Offers(*ButtonDouble2)) return;
    DealRound();
}

void TForm1::DealRound() {
    ShowCardBacks(true);
    DealCards(SelKart, WinBet, Bet, Random);
    LoadCardFace(1);
    StartDouble = 1;
    ShowKart[1] = 1;
    LastPick.reset();
    ShowDoubleState();
    Sounds.Play(TSound::Deal);
    SaveIfChanged();
    Host().Announce(DealAnnouncement(*this));
}

void TForm1::ImageClick(int k) {
    if (k < 2 || k > DealSize || !Offers(*CardImage(k))) return; // no deal awaits a pick
    LoadCardFace(k);
    ShowKart[k] = 1;
    ResolvePick(k);
    RevealCards();
    CardImage(k)->SetMarked(true); // so the player sees which card was chosen
    Sounds.Play(PickSound());
    SaveIfChanged(k);
    Host().Announce(PickAnnouncement(*this, k));
}

TControl* TForm1::PickByKey(char key) {
    if (Phase() != TPhase::AwaitPick) return nullptr;
    for (int k = 2; k <= DealSize; ++k)
        if (CardImage(k)->Shortcut == TShortcut{key}) return CardImage(k);
    return nullptr;
}

void TForm1::ResolvePick(int k) {
    LastPick = PickOutcome(SelKart[1], SelKart[k]);
    switch (*LastPick) {
    case TPickOutcome::Won:
        if (WinBet < WinFirst) WinBet = WinFirst;
        RaiseWinBet(true);
        break;
    case TPickOutcome::Lost:
        WinBet = 0;
        WinFirst = 0;
        break;
    case TPickOutcome::Tie:
        RaiseWinBet(false);
        break;
    }
    StartDouble = 0;
    ShowDoubleState();
}

void TForm1::RaiseWinBet(bool doubled) {
    if (doubled) WinBet = Twice(WinBet);
    RaisedStake = WinBet;
    if (WinBet > MaxDouble) WinBet = MaxDouble;
}

TSound TForm1::PickSound() const {
    switch (LastPick.value_or(TPickOutcome::Won)) {
    case TPickOutcome::Lost:
        return TSound::PickLost;
    case TPickOutcome::Tie:
        return TSound::PickTie;
    default: // won: only the pick that reached the cap ends the doubling
        return DoubleOffered() ? TSound::PickWon : TSound::Cap;
    }
}

bool TForm1::DoubleOffered() const {
    if (IsSet(StartDouble) || WinBet <= 0) return false;
    // Only the pick that reached the cap ends the doubling; a restart there, or a tie, may
    // deal again, though no pick can raise the stake any more.
    return !(LastPick == TPickOutcome::Won && WinBet >= MaxDouble);
}

void TForm1::ShowDoubleState() {
    const bool awaitingPick = IsSet(StartDouble);
    const bool dealAgain = DoubleOffered();
    ButtonDouble2->SetVisible(dealAgain);
    if (!awaitingPick) ButtonTakeWin2->SetCaption(dealAgain ? TakeWinCaption : ReturnCaption);
    ButtonTakeWin2->SetVisible(!awaitingPick);
    NumMax->SetCaption(Trimmed(NumText(MaxDouble)));
    // The player sees what the pick made of the stake, even where the cap takes it back.
    const bool raised = LastPick == TPickOutcome::Won || LastPick == TPickOutcome::Tie;
    NumWinBet->SetCaption(NumText(raised ? RaisedStake : WinBet));
    NumDoubleBet->SetCaption(NumText(DoubledStake(WinBet, MaxDouble)));
}

void TForm1::ButtonTakeWin2Click() {
    if (!Offers(*ButtonTakeWin2)) return;
    HideDoublePanel();
    ShowMachinePanel();
    CollectWin(WinBet);
}

void TForm1::RestoreDoubleView() {
    HideMachinePanel();
    ShowDoublePanel();
    ShowCardBacks(false);
    for (int k = 1; k <= DealSize; ++k)
        if (IsSet(ShowKart[k])) LoadCardFace(k);
    LastPick.reset();
    NumYourBet->SetCaption(NumText(WinFirst));
    ShowDoubleState();
}

void TForm1::ShowCardBacks(bool clear) {
    if (clear)
        for (int k = 1; k <= DealSize; ++k) ShowKart[k] = 0;
    for (int k = 1; k <= DealSize; ++k) {
        CardImage(k)->LoadPicture(CardBack);
        CardImage(k)->SetMarked(false);
    }
}

void TForm1::RevealCards() {
    for (int k = 1; k <= DealSize; ++k)
        if (!IsSet(ShowKart[k])) LoadCardFace(k);
    for (int k = 1; k <= DealSize; ++k) ShowKart[k] = 1;
}

void TForm1::LoadCardFace(int k) {
    CardImage(k)->LoadPicture(CardPicture(SelKart[k]));
}
