// Times what a change of the state costs in storage on the real file system: the change as
// a press waits for it (the recovery file; the history only followed in memory), with no
// history and with one, and the history file's own write, which comes once the window is
// idle. Prints the median, the 99th percentile and the maximum in milliseconds. Everything
// goes to a folder of its own below TEMP, which it removes afterwards. Run it under Wine:
// benchmarks/run.sh store_bench [CHANGES].
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "ProcessorTime.h"
#include "ScratchStorage.h"
#include "store/Store.h"

namespace {

void Print(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[static_cast<size_t>(q * (ms.size() - 1))]; };
    std::printf("%-34s median %6.2f ms   99th %6.2f ms   max %6.2f ms   (%zu changes)\n", what,
                at(0.5), at(0.99), ms.back(), ms.size());
}

// Each change is a spin: the count and the credit move, so the history gains a game. The
// change's time goes to `change`, the history file's write after it to `history`.
void Changes(TStore& store, int count, std::vector<double>& change, std::vector<double>& history) {
    TMachineState state = FreshMachine();
    state.Credit = 1000000;
    for (int i = 0; i < count; ++i) {
        state.StartCount += 1;
        state.Credit -= 1;
        double start = WallMs();
        store.SaveIfChanged(state);
        change.push_back(WallMs() - start);
        start = WallMs();
        store.KeepHistoryFile();
        history.push_back(WallMs() - start);
    }
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    const int count = argc > 1 ? std::max(10, _wtoi(argv[1])) : 200;
    TScratchStorage scratch(L"tarvel store bench");
    {
        TStore store(scratch.System, scratch.Files, scratch.Registry);
        store.Recovery.ChooseTempDir();
        std::vector<double> change, history;
        Changes(store, count, change, history);
        Print("a change, no history", change);
    }
    {
        TStore store(scratch.System, scratch.Files, scratch.Registry);
        store.Recovery.ChooseTempDir();
        std::vector<std::string> notes;
        store.OpenHistory(notes);
        std::vector<double> change, history;
        Changes(store, count, change, history);
        Print("a change, the history followed", change);
        Print("the history file, after it", history);
        std::printf("history file: %zu games\n", store.History.Games.size());
    }
    return 0;
}
