// Times the game's start against its same-work reference (start_reference.exe: the same
// window, child windows and labels, nothing behind them), launched in turn, in pairs: from
// the launch to the first moment the program waits for input with its window drawn (the
// final image; WaitForInputIdle), and the processor time it used by then. Prints the median
// of each and their ratios, game over reference. Each program is closed before the next
// starts. Run it under Wine: benchmarks/run.sh start_bench [PAIRS].
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ProcessorTime.h"

namespace {

double Milliseconds(const FILETIME& t) {
    return static_cast<double>(ULARGE_INTEGER{{t.dwLowDateTime, t.dwHighDateTime}}.QuadPart) /
           10000.0;
}

struct TStart {
    double Shown = 0;     // ms from the launch to the final image
    double Processor = 0; // ms of processor time by then
};

BOOL CALLBACK CloseWindowsOf(HWND window, LPARAM process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process)) PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

// Starts the program, waits for its final image, measures, then closes it and waits for its
// end. False when it did not start or never became idle.
bool Start(const std::wstring& program, TStart& start) {
    STARTUPINFOW info{};
    info.cb = sizeof info;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + program + L"\"";
    const double launched = WallMs();
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &info, &process))
        return false;
    const bool idle = WaitForInputIdle(process.hProcess, 60000) == 0;
    start.Shown = WallMs() - launched;
    FILETIME created, ended, kernel, user;
    GetProcessTimes(process.hProcess, &created, &ended, &kernel, &user);
    start.Processor = Milliseconds(kernel) + Milliseconds(user);
    EnumWindows(CloseWindowsOf, static_cast<LPARAM>(process.dwProcessId));
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return idle;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::wstring Beside(const wchar_t* relative) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.rfind(L'\\') + 1) + relative;
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    const int pairs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 10;
    const std::wstring programs[] = {Beside(L"start_reference.exe"), Beside(L"..\\Tarvel.exe")};
    std::vector<double> shown[2], processor[2], shownRatio, processorRatio;
    TStart warmUp;
    for (const std::wstring& program : programs) Start(program, warmUp); // files into the cache
    for (int pair = 0; pair < pairs; ++pair) {
        TStart starts[2];
        for (int p = 0; p < 2; ++p) {
            if (!Start(programs[p], starts[p])) {
                std::fwprintf(stderr, L"%ls did not start or never became idle\n",
                              programs[p].c_str());
                return 1;
            }
            shown[p].push_back(starts[p].Shown);
            processor[p].push_back(starts[p].Processor);
        }
        shownRatio.push_back(starts[1].Shown / starts[0].Shown);
        processorRatio.push_back(starts[1].Processor / starts[0].Processor);
    }
    const char* names[] = {"reference", "game"};
    for (int p = 0; p < 2; ++p)
        std::printf("%-10s to the final image: median %7.1f ms   processor time: median %7.1f ms\n",
                    names[p], Median(shown[p]), Median(processor[p]));
    std::printf(
        "game / reference (median of %d pairs): final image %.2f x   processor time %.2f x\n",
        pairs, Median(shownRatio), Median(processorRatio));
    return 0;
}
