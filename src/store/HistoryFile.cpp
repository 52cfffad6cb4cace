/*
 * Defines the file names and player-facing phrases that the two record files hand to their shared
 * base.
 */
#include "store/HistoryFile.h"

// The header's extern declaration gives these constants external linkage; without it, const would
// keep them local here.
const TUserFileWords HistoryWords = {"History.dat", "The game history", "a new history begins",
                                     "this run's games are not added to it"};
const TUserFileWords StatsWords = {"Statistics.dat", "The game's statistics",
                                   "the statistics begin anew, at zero",
                                   "this run's play is not counted in it"};
