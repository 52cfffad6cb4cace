// Times what a change of the state costs in storage on the real file system: the recovery
// file alone, as when the history cannot be kept, and the recovery file followed by the
// history file, as at every spin's press. Prints the median, the 99th percentile and the
// maximum in milliseconds. Everything goes to a folder of its own below TEMP, which it
// removes afterwards. Run it under Wine: benchmarks/run.sh store_bench [CHANGES].
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/Text.h"
#include "platform/win32/Win32Storage.h"
#include "store/Store.h"

namespace {
double Now() {
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / perMs;
}

// The real system, with the temporary folder and the user's data folder moved into one
// scratch folder, so neither a player's recovery file nor their history is touched.
class TScratchSystem final : public TSystem {
public:
    explicit TScratchSystem(std::string folder) : Folder(std::move(folder)) {}
    std::optional<std::string> EnvironmentVariable(const std::string& name) override {
        if (name == "TMP" || name == "TEMP") return Folder;
        return Real.EnvironmentVariable(name);
    }
    std::string ProgramPath() override { return Folder + "\\store_bench.exe"; }
    std::optional<std::string> LocalDataFolder() override { return Folder; }
    TLocalTime LocalTime() override { return Real.LocalTime(); }

private:
    TWin32System Real;
    const std::string Folder;
};

void Print(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[static_cast<size_t>(q * (ms.size() - 1))]; };
    std::printf("%-34s median %6.2f ms   99th %6.2f ms   max %6.2f ms   (%zu changes)\n", what,
                at(0.5), at(0.99), ms.back(), ms.size());
}

// Each change is a spin: the count and the credit move, so the history gains a game.
std::vector<double> Changes(TStore& store, int count) {
    TMachineState state = FreshMachine();
    state.Credit = 1000000;
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        state.StartCount += 1;
        state.Credit -= 1;
        const double start = Now();
        store.SaveIfChanged(state);
        ms.push_back(Now() - start);
    }
    return ms;
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    const int count = argc > 1 ? std::max(10, _wtoi(argv[1])) : 200;
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    const std::string folder = Narrow(temp) + "tarvel-store-bench";
    CreateDirectoryW(Widen(folder).c_str(), nullptr);
    TScratchSystem system(folder);
    TWin32FileSystem files;
    TWin32Registry registry(L"Software\\Tarvel store bench", HKEY_CURRENT_USER, HKEY_CURRENT_USER);
    {
        TStore store(system, files, registry);
        store.Recovery.ChooseTempDir();
        Print("recovery file alone", Changes(store, count));
    }
    {
        TStore store(system, files, registry);
        store.Recovery.ChooseTempDir();
        std::vector<std::string> notes;
        store.OpenHistory(notes);
        Print("recovery file, then the history", Changes(store, count));
        std::printf("history file: %zu games\n", store.History.Games.size());
    }
    for (const char* name : {"store_bench.$$$", "Tarvel\\History.dat"})
        DeleteFileW(Widen(folder + "\\" + name).c_str());
    RemoveDirectoryW(Widen(folder + "\\Tarvel").c_str());
    RemoveDirectoryW(Widen(folder).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Tarvel store bench");
    return 0;
}
