// Handlers of the double game: the pending win is staked on picking a card higher than the
// dealer's, doubling at most six times.
#include "app/Bar1.h"
#include "app/Spoken.h"
#include "common/NumText.h"
#include "double/Cards.h"
#include "machine/Arith.h"

namespace {
int32_t Twice(int32_t amount) {
    return Saturated(int64_t{amount} * 2);
}
} // namespace

void TForm1::ButtonDoubleClick() {
    if (!Offers(*ButtonDouble)) return;
    HideMachinePanel();
    ShowDoublePanel();
    BeginDouble();
}

void TForm1::BeginDouble() {
    MaxDouble = Saturated(int64_t{WinFirst} * 64);
    WinBet = WinFirst;
    NumMax->SetCaption(Trimmed(NumText(MaxDouble)));
    NumYourBet->SetCaption(NumText(WinFirst));
    NumDoubleBet->SetCaption(NumText(Twice(WinBet)));
    NumWinBet->SetCaption(NumText(WinBet));
    DealRound();
    SaveIfChanged();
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
    ButtonDouble2->SetVisible(false);
    ButtonTakeWin2->SetVisible(false);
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
    SaveIfChanged();
    Host().Announce(PickAnnouncement(*this, k));
}

TControl* TForm1::PickByKey(char key) {
    if (key < '1' || key > '5' || Phase() != TPhase::AwaitPick) return nullptr;
    return CardImage(key - '0' + 1);
}

void TForm1::ResolvePick(int k) {
    const int32_t dealer = rank(SelKart[1]);
    const int32_t picked = rank(SelKart[k]);
    if (picked > dealer) {
        if (WinBet < WinFirst) WinBet = WinFirst;
        RaiseWinBet(true);
        if (WinBet == MaxDouble) {
            ButtonDouble2->SetVisible(false);
            ButtonTakeWin2->SetCaption("Return");
            ButtonTakeWin2->SetVisible(true);
        }
    } else if (picked < dealer) {
        WinBet = 0;
        WinFirst = 0;
        ButtonDouble2->SetVisible(false);
        ButtonTakeWin2->SetCaption("Return");
        ButtonTakeWin2->SetVisible(true);
        NumWinBet->SetCaption(NumText(WinBet));
        NumDoubleBet->SetCaption(NumText(Twice(WinBet)));
    } else {
        RaiseWinBet(false);
    }
    StartDouble = 0;
}

void TForm1::RaiseWinBet(bool doubled) {
    ButtonDouble2->SetVisible(true);
    ButtonTakeWin2->SetVisible(true);
    if (doubled) WinBet = Twice(WinBet);
    NumWinBet->SetCaption(NumText(WinBet)); // shows the doubled stake even past the cap
    if (MaxDouble > WinBet) {
        NumDoubleBet->SetCaption(NumText(Twice(WinBet)));
    } else {
        WinBet = MaxDouble;
        NumDoubleBet->SetCaption(NumText(MaxDouble));
    }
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
    const bool awaitingPick = IsSet(StartDouble);
    // At the cap the pick offered only the return of the stake; so does the restart.
    const bool capped = !awaitingPick && WinBet == MaxDouble;
    ButtonDouble2->SetVisible(!awaitingPick && !capped);
    ButtonTakeWin2->SetVisible(!awaitingPick);
    if (capped) ButtonTakeWin2->SetCaption("Return");
    NumMax->SetCaption(Trimmed(NumText(MaxDouble)));
    NumYourBet->SetCaption(NumText(WinFirst));
    NumWinBet->SetCaption(NumText(WinBet));
    NumDoubleBet->SetCaption(NumText(int64_t{WinBet} * 2 > MaxDouble ? MaxDouble : Twice(WinBet)));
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
