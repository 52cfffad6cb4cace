// Plays animated spins in the real window and prints how evenly the reels step: the
// interval between steps (median, 99th percentile, maximum) and each spin's length against
// its number of steps times 20 ms. Run it under Wine: benchmarks/run.sh spin_bench.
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
double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The window, noting the moment each step's pause ends.
class TTimedWindow : public TFormWindow {
public:
    using TFormWindow::TFormWindow;
    void Pause(int milliseconds) override {
        TFormWindow::Pause(milliseconds);
        Stamps.push_back(Now());
    }
    std::vector<double> Stamps;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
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
    double totalMs = 0, nominalMs = 0;
    for (int spin = 0; spin < spins; ++spin) {
        window.Stamps.clear();
        const double start = Now();
        form.ButtonStart->Click();
        const double end = Now();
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
    std::printf("step interval ms: median %.2f, p99 %.2f, max %.2f, min %.2f\n",
                Percentile(intervals, 0.5), Percentile(intervals, 0.99),
                *std::max_element(intervals.begin(), intervals.end()),
                *std::min_element(intervals.begin(), intervals.end()));
    std::printf("spin time: %.0f ms in all against %.0f ms of nominal steps (x%.3f; worst spin "
                "x%.3f)\n",
                totalMs, nominalMs, totalMs / nominalMs,
                *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
