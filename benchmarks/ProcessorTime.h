#pragma once
// Processor time the benchmarks report beside their wall-clock figures.
#include <windows.h>

// Processor time the process has used, user and kernel, in milliseconds.
inline double CpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>(ULONGLONG{t.dwHighDateTime} << 32 | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}
