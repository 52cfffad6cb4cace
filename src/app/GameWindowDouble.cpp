// Handlers of the double game: the pending win is staked on picking a card higher than the
// dealer's, doubling at most six times.

#include "app/GameWindow.h"
#include "app/Spoken.h"
#include "common/NumText.h"
#include "double/Cards.h"
#include "double/Stakes.h"

void TGameWindow::ButtonDoubleClick() {
    if (!Offers(*ButtonDouble)) return;
    HideMachinePanel();
    ShowDoublePanel();
    BeginDouble();
}

void TGameWindow::BeginDouble() {
    StakeCap = DoubleCap(PendingWin);
    Stake = PendingWin;
    YourBet = PendingWin;
    DealRound();
}

void TGameWindow::ButtonDoubleAgainClick() {
    if (!Offers(*ButtonDoubleAgain)) return;
    DealRound();
}

void TGameWindow::DealRound() {
    DealCards(Cards, Stake, Bet, Random);
    for (int k = 1; k <= DealSize; ++k) CardFaceUp[k] = k == 1 ? 1 : 0;
    AwaitingPick = 1;
    LastPick.reset();
    PickedCard = 0;
    ShowDoubleState();
    Sounds.Play(TSound::Deal);
    SaveIfChanged();
    Host().Announce(DealAnnouncement(*this));
}

void TGameWindow::CardClick(int k) {
    if (k < 2 || k > DealSize || !Offers(*CardImage(k))) return; // no deal awaits a pick
    ResolvePick(k);
    PickedCard = k;
    for (int other = 1; other <= DealSize; ++other) CardFaceUp[other] = 1;
    ShowDoubleState();
    Sounds.Play(PickSound());
    SaveIfChanged(k);
    Host().Announce(PickAnnouncement(*this, k));
}

TControl* TGameWindow::PickByKey(char key) {
    if (Phase() != TPhase::AwaitPick) return nullptr;
    for (int k = 2; k <= DealSize; ++k)
        if (CardImage(k)->Shortcut == TShortcut{key}) return CardImage(k);
    return nullptr;
}

void TGameWindow::ResolvePick(int k) {
    LastPick = PickOutcome(Cards[1], Cards[k]);
    switch (*LastPick) {
    case TPickOutcome::Won:
        if (Stake < PendingWin) Stake = PendingWin;
        RaiseStake(true);
        break;
    case TPickOutcome::Lost:
        Stake = 0;
        PendingWin = 0;
        break;
    case TPickOutcome::Tie:
        RaiseStake(false);
        break;
    }
    AwaitingPick = 0;
}

void TGameWindow::RaiseStake(bool doubled) {
    if (doubled) Stake = Twice(Stake);
    RaisedStake = Stake;
    if (Stake > StakeCap) Stake = StakeCap;
}

TSound TGameWindow::PickSound() const {
    switch (LastPick.value_or(TPickOutcome::Won)) {
    case TPickOutcome::Lost:
        return TSound::PickLost;
    case TPickOutcome::Tie:
        return TSound::PickTie;
    default: // won: only the pick that reached the cap ends the doubling
        return DoubleOffered() ? TSound::PickWon : TSound::Cap;
    }
}

bool TGameWindow::DoubleOffered() const {
    if (IsSet(AwaitingPick) || Stake <= 0) return false;
    // Only the pick that reached the cap ends the doubling; a restart there, or a tie, may
    // deal again, though no pick can raise the stake any more.
    return !(LastPick == TPickOutcome::Won && Stake >= StakeCap);
}

std::string DoubleHint(bool awaitingPick, std::optional<TPickOutcome> last, bool capped) {
    if (awaitingPick) return "Pick a card: click it or press 1 to 5";
    if (!last) return ""; // a restart after the pick: the cards and the buttons tell
    switch (*last) {
    case TPickOutcome::Won:
        return capped ? "Won: the stake has reached its most" : "Won: the stake is doubled";
    case TPickOutcome::Tie:
        return "Tie: the stake stays";
    case TPickOutcome::Lost:
        break;
    }
    return "Lost: the stake is gone";
}

void TGameWindow::ShowDoubleState() {
    for (int k = 1; k <= DealSize; ++k) {
        const std::string picture = IsSet(CardFaceUp[k]) ? CardPicture(Cards[k]) : CardBack;
        // A picture is loaded once, when it changes: every load repaints the card.
        if (CardImage(k)->Picture() != picture) CardImage(k)->LoadPicture(picture);
        CardImage(k)->SetMarked(k == PickedCard); // so the player sees which card was chosen
    }
    // The first win stays shown for the whole game, even once a lost pick has cleared it.
    NumYourBet->SetCaption(NumText(YourBet));
    const bool awaitingPick = IsSet(AwaitingPick);
    const bool dealAgain = DoubleOffered();
    ButtonDoubleAgain->SetVisible(dealAgain);
    if (!awaitingPick) ButtonEndDouble->SetCaption(dealAgain ? TakeWinCaption : ReturnCaption);
    ButtonEndDouble->SetVisible(!awaitingPick);
    NumStakeCap->SetCaption(Trimmed(NumText(StakeCap)));
    // The player sees what the pick made of the stake, even where the cap takes it back.
    const bool raised = LastPick == TPickOutcome::Won || LastPick == TPickOutcome::Tie;
    NumStake->SetCaption(NumText(raised ? RaisedStake : Stake));
    NumCanWin->SetCaption(NumText(DoubledStake(Stake, StakeCap)));
    LabelDoubleHint->SetCaption(DoubleHint(awaitingPick, LastPick, !awaitingPick && !dealAgain));
}

void TGameWindow::ButtonEndDoubleClick() {
    if (!Offers(*ButtonEndDouble)) return;
    HideDoublePanel();
    ShowMachinePanel();
    CollectWin(Stake);
}

void TGameWindow::RestoreDoubleView() {
    HideMachinePanel();
    ShowDoublePanel();
    LastPick.reset();
    PickedCard = 0;
    YourBet = PendingWin;
    ShowDoubleState();
}
