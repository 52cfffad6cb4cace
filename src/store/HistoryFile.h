#pragma once
// The game history's file, "History.dat", and the statistics' file, "Statistics.dat", beside
// it: the player's record, not a state to resume. The statistics are written only after the
// history, so they are never ahead of it, as the history is never ahead of the stored state.
#include "history/History.h"
#include "history/HistoryFormat.h"
#include "stats/Statistics.h"
#include "stats/StatsFormat.h"
#include "store/UserFile.h"

extern const TUserFileWords HistoryWords, StatsWords;

class THistoryFile : public TRecordFile<THistory, DecodeHistory, EncodeHistory> {
public:
    THistoryFile(TSystem& system, TFileSystem& files) : TRecordFile(system, files, HistoryWords) {}
};

class TStatsFile : public TRecordFile<TStatistics, DecodeStats, EncodeStats> {
public:
    TStatsFile(TSystem& system, TFileSystem& files) : TRecordFile(system, files, StatsWords) {}
};
