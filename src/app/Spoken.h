#pragma once
// What a screen reader says of the main window: the name, role and value of everything a
// player can see, in reading order, and the sentences that sum up a spin, a deal and a pick.
// Reads the window's state and controls only, and changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/Controls.h"

class TForm1;

// The card a picture shows, by the picture's name; 0 for the back or no picture.
int32_t CardOfPicture(const std::string& picture);
// A reel cell's symbol as said: its caption, "blank" for the empty one.
std::string SpokenSymbol(const std::string& caption);

// Every control a player can see, a caption and its number read as one, in reading order:
// the counters, the reels, the pay table, the bet, the spin, the coins, the lifetime totals;
// in the double game the cards and the stakes.
std::vector<TAccessItem> ReadingOrder(const TForm1& form);

// After a spin: the nine symbols row by row and what they won ("...: win 630 on lines 1, 2
// and 5", "...: no win").
std::string SpinAnnouncement(const TForm1& form);
// Why START did nothing: the credit does not cover the bet.
std::string NoSpinAnnouncement(const TForm1& form);
// After a deal: the dealer's card and how to pick.
std::string DealAnnouncement(const TForm1& form);
// After the pick of card position k (2..6): both cards and the result.
std::string PickAnnouncement(const TForm1& form, int k);

// Each button's key, for the player to read: one line per button that has one.
std::string KeysText(const TForm1& form);
