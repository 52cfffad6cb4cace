#pragma once
// What a screen reader says of the main window: the name, role and value of everything a
// player can see, in reading order, and the sentences that sum up a spin, a deal, a pick and
// every change of money.
// Reads the machine's state and the window's controls only, and changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameControls.h"
#include "controls/Controls.h"
#include "machine/MachineState.h"

// The card a picture shows, by the picture's name; 0 for the back or no picture.
int32_t CardOfPicture(const std::string& picture);
// A reel cell's symbol as said: its caption, "blank" for the empty one.
std::string SpokenSymbol(const std::string& caption);

// Every control a player can see, a caption and its number read as one, in reading order:
// the counters, the reels, the pay table, the bet, the spin, the coins, the lifetime totals;
// in the double game the cards and the stakes.
std::vector<TAccessItem> ReadingOrder(const TGameControls& controls);

// After a spin: the nine symbols row by row and what they won ("...: win 630 on lines 1, 2
// and 5", "...: no win").
std::string SpinAnnouncement(const TMachineState& state, const TGameControls& controls);
// Why START did nothing: the credit does not cover the bet.
std::string NoSpinAnnouncement(const TMachineState& state);
// After a deal: the dealer's card and how to pick.
std::string DealAnnouncement(const TMachineState& state);
// After the pick of card position k (2..6): both cards and the result.
std::string PickAnnouncement(const TMachineState& state, int k);
// Every change of money and of the bet, said as the credit or the bet it left: after a coin
// ("credit 60"); after a win or a stake went to the credit ("took 768, credit 1,268", with
// "paid out ..." first where the credit could not hold it) or a lost stake was returned
// ("stake lost, credit 500"); after Pay Out ("paid out 143, credit 0"); after a line or a
// multiplier ("bet 16").
std::string CoinAnnouncement(const TMachineState& state);
std::string TakeAnnouncement(const TMachineState& state, int32_t paidOutFirst);
std::string PayOutAnnouncement(const TMachineState& state, int32_t paid);
std::string BetAnnouncement(const TMachineState& state);

// A key and what it presses, as the player reads them: "S" and "START".
struct TKeyUse {
    TShortcut Key;
    std::string What;
};
// Each button's key with each caption the button shows, once, in the window's order: START,
// the lines, the multipliers, the coins, Pay Out, Double, Take Win and Return.
std::vector<TKeyUse> ButtonKeys(const TGameControls& controls);
// Each button's key, for the player to read: one line per key and caption, the key first.
// No key is wider than a tab stop, so the captions stand in one column however wide they are.
std::string KeysText(const TGameControls& controls);
