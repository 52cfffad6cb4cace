// Plays animated spins in the real window, storing to the real file system and registry (in a
// scratch folder and key), and prints how evenly the reels step: the interval between steps
// (median, 99th percentile, maximum), each spin's length against its number of steps times
// 20 ms, and the processor time the spins took (drawing and pacing); and what a press waits
// for: the time from the press to the first frame against the state's one write, timed as
// the spins made it. Run it under Wine: benchmarks/run.sh spin_bench.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ProcessorTime.h"
#include "ScratchStorage.h"
#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "platform/win32/form/Application.h"
#include "platform/win32/form/FormWindow.h"
#include "platform/win32/sound/Speaker.h"
#include "store/Store.h"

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
// Each step is also split into its phases, to tell where a long one lost its time: drawing
// (from the previous pause's return to this pause), the wait (from the call to the pacer's end
// of it) and the look at queued input (from there to the return).
class TTimedWindow : public TFormWindow {
public:
    using TFormWindow::TFormWindow;
    void RepaintNow(TControl& control) override {
        const double start = Now();
        TFormWindow::RepaintNow(control);
        DrawMs += Now() - start;
        if (FirstFrame < 0 && control.Name.rfind("Cell_", 0) == 0) FirstFrame = Now();
    }
    bool Pause(int milliseconds) override {
        Entered.push_back(Now());
        const bool goOn = TFormWindow::Pause(milliseconds);
        Returned.push_back(Now());
        Stamps.push_back(Milliseconds(Pacer().LastEnd()));
        Drawn.push_back(DrawMs);
        DrawMs = 0;
        return goOn;
    }
    void Clear() {
        FirstFrame = -1;
        Stamps.clear();
        Entered.clear();
        Returned.clear();
        Drawn.clear();
        DrawMs = 0;
    }
    std::vector<double> Stamps, Entered, Returned, Drawn;
    double DrawMs = 0;
    double FirstFrame = -1; // when the first reel cell of the spin was drawn
};

// The real files, each write of the recovery file timed.
class TTimedFiles final : public TFileSystem {
public:
    bool OrdinaryFileExists(const std::string& path) override {
        return Real.OrdinaryFileExists(path);
    }
    bool Exists(const std::string& path) override { return Real.Exists(path); }
    TBytes ReadPrefix(const std::string& path, size_t size) override {
        return Real.ReadPrefix(path, size);
    }
    void WriteWhole(const std::string& path, const TBytes& bytes) override {
        const double start = Now();
        Real.WriteWhole(path, bytes);
        if (path.find(".$$$") != std::string::npos) StateWrites.push_back(Now() - start);
    }
    void Rename(const std::string& path, const std::string& aside) override {
        Real.Rename(path, aside);
    }
    void Delete(const std::string& path) override { Real.Delete(path); }
    void MakeFolder(const std::string& path) override { Real.MakeFolder(path); }
    std::vector<double> StateWrites;

private:
    TWin32FileSystem Real;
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
    TScratchStorage scratch(L"tarvel spin bench"); // leaves the player's state alone
    TTimedFiles files;
    TStore store(scratch.System, files, scratch.Registry);
    TSpeaker speaker(GetModuleHandleW(nullptr)); // the sounds play as in the game
    TGameWindow form(unattached, random, store, speaker);
    TTimedWindow window(form, GetModuleHandleW(nullptr));
    form.DoCreate();
    window.ShowCentred();
    ProcessPendingMessages(window);
    form.Credit = 1000000;
    form.UpdateDisplay();

    std::vector<double> intervals, ratios, animationRatios, befores, afters, firstFrames;
    double totalMs = 0, nominalMs = 0, animationMs = 0, cpuMs = 0;
    int longSteps = 0;
    double overrunMs = 0, lateMs = 0; // time lost in long steps, by cause
    for (int spin = 0; spin < spins; ++spin) {
        window.Clear();
        const double start = Now(), cpuStart = CpuMs();
        form.ButtonStart->Click();
        const double end = Now();
        cpuMs += CpuMs() - cpuStart;
        const double steps = static_cast<double>(window.Stamps.size());
        const auto& w = window;
        for (size_t i = 1; i < w.Stamps.size(); ++i) {
            const double interval = w.Stamps[i] - w.Stamps[i - 1];
            intervals.push_back(interval);
            if (interval < 21.0) continue;
            // Where the time went: between steps (moving and drawing), in the wait past its
            // end (20 ms after the last pause, or after the call if that came later), or after.
            const double between = w.Entered[i] - w.Returned[i - 1];
            const bool overran = w.Entered[i] >= w.Stamps[i - 1] + 20.0;
            const double due = (overran ? w.Entered[i] : w.Stamps[i - 1]) + 20.0;
            (overran ? overrunMs : lateMs) += interval - 20.0;
            std::printf("long step %d.%zu: %.3f ms = after-pause %.3f + between %.3f (drawing "
                        "%.3f) + wait %.3f (past its end %.3f); peek %.3f\n",
                        spin, i, interval, w.Returned[i - 1] - w.Stamps[i - 1], between, w.Drawn[i],
                        w.Stamps[i] - w.Entered[i], w.Stamps[i] - due, w.Returned[i] - w.Stamps[i]);
            ++longSteps;
        }
        // The click's own work before the first frame (clearing the win labels, the store,
        // the first drawing) and after the last step (the win shown) is not a step: the
        // animation is measured from the first pause's call to the last pause's end.
        totalMs += end - start;
        nominalMs += steps * 20.0;
        ratios.push_back((end - start) / (steps * 20.0));
        befores.push_back(w.Entered.front() - start);
        firstFrames.push_back(w.FirstFrame - start);
        afters.push_back(end - w.Returned.back());
        animationMs += w.Stamps.back() - w.Entered.front();
        animationRatios.push_back((w.Stamps.back() - w.Entered.front()) / (steps * 20.0));
        if (form.PendingWin > 0) form.ButtonTakeWin->Click();
        ProcessPendingMessages(window);
        // A player's next click comes well after the reels stop; one within 20 ms would find
        // the pacer still on the last spin's beat and shorten its first step.
        Sleep(50);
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
    std::printf("animation: %.0f ms from the first step's frame to the last step's end (x%.3f; "
                "worst spin x%.3f)\n",
                animationMs, animationMs / nominalMs,
                *std::max_element(animationRatios.begin(), animationRatios.end()));
    std::printf("per spin outside the steps, ms: before the first pause median %.3f, max %.3f; "
                "after the last median %.3f, max %.3f\n",
                Percentile(befores, 0.5), *std::max_element(befores.begin(), befores.end()),
                Percentile(afters, 0.5), *std::max_element(afters.begin(), afters.end()));
    std::printf("a press waits for: the first frame after median %.3f ms (max %.3f) against the "
                "state's write, median %.3f ms (max %.3f)\n",
                Percentile(firstFrames, 0.5),
                *std::max_element(firstFrames.begin(), firstFrames.end()),
                Percentile(files.StateWrites, 0.5),
                *std::max_element(files.StateWrites.begin(), files.StateWrites.end()));
    std::printf("steps of 21 ms or more: %d, losing %.1f ms after drawing that ran past the "
                "step's 20 ms and %.1f ms in waits that ended late\n",
                longSteps, overrunMs, lateMs);
    std::printf("processor time during the spins: %.0f ms (%.1f %% of one core)\n", cpuMs,
                100.0 * cpuMs / totalMs);
    return 0;
}
