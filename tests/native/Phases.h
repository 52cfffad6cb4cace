#pragma once
// A fresh machine played to each phase a click can meet, and what a click could change there,
// for the tests that try every control or reader's action in every phase.
#include <functional>
#include <string>

#include "FormFixture.h"

// Spinning: during a pause of the reels; CapRestarted: the double game at the cap, as the next
// start shows it.
enum class TAt { Ready, Spinning, WinOffer, AwaitPick, PickShown, Cap, CapRestarted };
constexpr TAt EveryPhase[] = {TAt::Ready,     TAt::Spinning, TAt::WinOffer,    TAt::AwaitPick,
                              TAt::PickShown, TAt::Cap,      TAt::CapRestarted};
const char* PhaseName(TAt at);

// Plays the machine from its fresh start to the phase as the player would (the bet 1 x 1 and
// a credit of 100), then runs `check` there: for Spinning, during the fifth pause of a spin.
void InPhase(TFreshMachine& machine, TAt at, const std::function<void()>& check);
// Queues the draws of one deal: the dealer's 9, an ace at position 2, then four low cards.
void QueueDeal(TFreshMachine& machine);
// Everything a click could change: the state, the recovery file, the draws taken, what the
// window shows and what it drew.
std::string Observed(TFreshMachine& machine);
