#pragma once
// Plays the real spin and double game many times with a seeded generator and prints each exact
// figure beside the estimate and its confidence interval. True when every figure lies inside.
#include <cstdint>

bool RunMonteCarlo(long long spins, uint32_t seed);
