#pragma once
// Pacing for animations. Sleep() on Windows rounds up to the system tick (15.6 ms by
// default), so Sleep(20) lasts about 31 ms and an animation runs at two thirds of its speed.

// Holds the calling thread for `milliseconds`: never less, and as little more as the system
// allows. Window messages wait meanwhile, as with Sleep.
void PreciseSleep(int milliseconds);
