// Plays animated spins in the real window and prints how evenly the reels step: the
// interval between steps (median, 99th percentile, maximum), each spin's length against its
// number of steps times 20 ms, and the processor time the spins took (drawing and pacing).
// Run it under Wine: benchmarks/run.sh spin_bench.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Bar1.h"
#include "controls/HeadlessHost.h"
#include "platform/win32/Application.h"
#include "platform/win32/FormWindow.h"
#include "store/MemoryStorage.h"

namespace {
double Milliseconds(long long ticks) {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double Now() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return Milliseconds(counter.QuadPart);
}

// The window, noting the moment each step's pause ends, as the pacer saw it (a stamp taken
// after the call returns would add the stamping's own delay, up to a lost time slice).
class TTimedWindow : public TFormWindow {
public:
    using TFormWindow::TFormWindow;
    bool Pause(int milliseconds) override {
        const bool goOn = TFormWindow::Pause(milliseconds);
        Stamps.push_back(Milliseconds(Pacer().LastEnd()));
        return goOn;
    }
    std::vector<double> Stamps;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// Processor time the process has used, user and kernel, in milliseconds.
double CpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>(ULONGLONG{t.dwHighDateTime} << 32 | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}
} // namespace

int main(int argc, char** argv) {
    const int spins = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    THeadlessHost unattached;
    TMersenneRandom random(20261214);
    TMemoryStorage storage; // leaves the registry and the temporary folder alone
    TForm1 form(unattached, random, storage.Store);
    TTimedWindow window(form, GetModuleHandleW(nullptr));
    form.DoCreate();
    window.ShowCentred();
    ProcessPendingMessages(window);
    form.Credit = 1000000;
    form.UpdateDisplay();

    std::vector<double> intervals, ratios;
    double totalMs = 0, nominalMs = 0, cpuMs = 0;
    for (int spin = 0; spin < spins; ++spin) {
        window.Stamps.clear();
        const double start = Now(), cpuStart = CpuMs();
        form.ButtonStart->Click();
        const double end = Now();
        cpuMs += CpuMs() - cpuStart;
        const double steps = static_cast<double>(window.Stamps.size());
        for (size_t i = 1; i < window.Stamps.size(); ++i)
            intervals.push_back(window.Stamps[i] - window.Stamps[i - 1]);
        totalMs += end - start;
        nominalMs += steps * 20.0;
        ratios.push_back((end - start) / (steps * 20.0));
        if (form.WinFirst > 0) form.ButtonTakeWin->Click();
        ProcessPendingMessages(window);
    }
    std::printf("spins: %d, steps between pauses: %zu\n", spins, intervals.size());
    const auto shortSteps = std::count_if(intervals.begin(), intervals.end(),
                                          [](double interval) { return interval < 20.0; });
    std::printf("step interval ms: median %.3f, p99 %.3f, max %.3f, min %.3f; %td under 20 ms\n",
                Percentile(intervals, 0.5), Percentile(intervals, 0.99),
                *std::max_element(intervals.begin(), intervals.end()),
                *std::min_element(intervals.begin(), intervals.end()), shortSteps);
    std::printf("spin time: %.0f ms in all against %.0f ms of nominal steps (x%.3f; worst spin "
                "x%.3f)\n",
                totalMs, nominalMs, totalMs / nominalMs,
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("processor time during the spins: %.0f ms (%.1f %% of one core)\n", cpuMs,
                100.0 * cpuMs / totalMs);
    return 0;
}
