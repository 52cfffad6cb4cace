#pragma once
// The main window: its 99 controls, the machine state as plain fields, the two panels, the
// display refresh and every event handler. One instance lives for the whole run.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameControls.h"
#include "controls/Controls.h"
#include "double/Cards.h"
#include "machine/MachineState.h"
#include "machine/PayLines.h"
#include "machine/Random.h"
#include "machine/Spin.h"
#include "sound/Sound.h"
#include "store/Store.h"

// What the double panel says above the cards: what to do while a pick is awaited, what the
// last pick did once it is shown (`capped`: no further deal). Nothing after a restart there.
std::string DoubleHint(bool awaitingPick, std::optional<TPickOutcome> last, bool capped);

class TGameWindow : public TForm, public TMachineState, public TGameControls {
public:
    // The sounds go to `sounds`; without it the machine is silent.
    TGameWindow(TControlHost& host, TRandom& random, TStore& store, TSoundOut& sounds = NoSound());

    // Start-up and shut-down.
    void FormCreate();
    void FormDestroy();
    // While the recovery file is behind, the retry timer writes it again.
    void FormTimer();
    static constexpr int FileRetryInterval = 2000; // milliseconds
    // Brings a loaded state onto the screen: new reel stops unless a win is pending, the
    // first refresh, and the pending win or double game rebuilt as it was left.
    void ResumePlay();
    // The save-on-change check: after a change of the state the recovery file follows it. A
    // failed write is shown once the running handler has finished its steps. `picked` names
    // the card position the player has just picked, for the history.
    void SaveIfChanged(int picked = 0);

    // Spin.
    void ButtonStartClick();
    void SpinReels(bool animated);
    int32_t ShowLineWins();

    // Bet and money commands.
    void ButtonLineClick(int k);
    void ButtonMulClick(int k);
    void InsertCoin(int32_t amount);
    void ButtonPayOutClick();
    void ButtonTakeWinClick();

    // Double game.
    void ButtonDoubleClick();
    void BeginDouble();
    void ButtonDoubleAgainClick();
    void CardClick(int k);
    // Keys 1 to 5 (the cards' shortcuts) pick the closed cards left to right while a deal
    // awaits the pick: the card the key presses, or nullptr.
    TControl* PickByKey(char key);
    void ResolvePick(int k);
    // What the last pick is heard as: won, tie, lost, or the cap reached.
    TSound PickSound() const;
    void RaiseStake(bool doubled);
    // The double panel as the state and the last pick leave it: every card's picture and the
    // picked card's frame, the buttons, the caption of the return, the amounts. Every change
    // of the double game ends here.
    void ShowDoubleState();
    // A new deal is offered: a stake is left that the last pick did not just cap.
    bool DoubleOffered() const;
    void ButtonEndDoubleClick();
    void RestoreDoubleView();
    // Deals a new round of the double game: the dealer's card face up, five closed ones.
    void DealRound();

    // Panels and refresh.
    void HideMachinePanel();
    void ShowMachinePanel();
    void HideDoublePanel();
    void ShowDoublePanel();
    // Every counter, marker and the bet text, then the save-on-change check.
    void UpdateDisplay();
    // What UpdateDisplay shows, without its save: a spin's frames and its end show the
    // counters while the outcome stored at the press must not be saved over.
    void ShowCounters();

    // The phase, read from what the panels show, or Spinning while a spin's reels turn.
    TPhase Phase() const;
    // The commands each phase offers: what its visible buttons and cards promise the player,
    // and nothing else. The door of every click asks this, and so does every handler, so
    // that a click from anywhere acts exactly where the player could have given it.
    bool Offers(const TControl& control) const override;

private:
    // Makes every control from the layout's table, in its order, and lists the panels.
    void CreateControls();
    void BindEvents();
    void BindKeys();
    // The spin's end: the reels at the stored outcome's stops (put there when the animation
    // was cut off), its line wins and its win offered.
    void StandAt(const TMachineState& outcome, bool cutOff);
    void RepaintLineWins();
    void WriteReel(int reel);
    void MoveReel(int reel); // one step, drawn
    // `withFirstFrame` runs once the first step is drawn.
    void TurnReels(const TReelSteps& steps, bool animated,
                   const std::function<void()>& withFirstFrame = nullptr);
    // Stores `state` if it differs from what the store holds; a failure is told later.
    void SaveState(const TMachineState& state, int picked = 0);
    // The history file follows the stored state: once the window is idle, or at once.
    void KeepHistorySoon();
    void ArmRetry();
    void KeepHistoryFile();
    // Ends a pending win or a double game: the amount goes to the credit and the machine
    // offers START again. A credit that could not hold it is paid out first. Announced.
    void CollectWin(int32_t amount);
    // A pending win offered (START hidden; Double, Take Win and the amount shown) or not.
    void ShowWinOffer(bool offered);

    // How the last pick of this run ended. The stored state cannot tell a pick that just
    // reached the cap, which leaves only the return, from a restart at the cap.
    std::optional<TPickOutcome> LastPick; // none since the last deal
    int32_t RaisedStake = 0; // what a won or tied pick made of the stake, before the cap
    int PickedCard = 0;      // the card the last pick of this run turned, 0 for none
    int32_t YourBet = 0;     // the win this double game began with

    // From START's press until the reels stand: no command is offered and nothing is saved,
    // so the outcome stored at the press stays what the file holds.
    bool Spinning = false;
    TRandom& Random;
    TStore& Store;
    TSoundOut& Sounds;
};
