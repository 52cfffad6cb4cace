#pragma once
// The whole game: its stores, its sounds and its one window, from start to close.
#include <windows.h>

class TPaceClock;

// Runs the game in this process and returns its exit code. The reel animation keeps time on
// `pace`: the system's clock for the player.
int RunGame(HINSTANCE instance, int showCommand, TPaceClock& pace);
