// The crash campaign: a child process writes state after state through the game's own
// recovery-file code and is killed at moments drawn from a fixed seed. Whatever moment the
// kill hits, the file must hold exactly one complete state that was written, never an older
// one than the last kill left.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>

#include "CrashStates.h"
#include "Waiting.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/storage/Environment.h"
#include "platform/win32/storage/Win32Storage.h"
#include "store/RecoveryFile.h"

namespace {
constexpr int Batches = 34; // 204 kills
constexpr int Writers = 6;  // started together, each on a file of its own
constexpr uint32_t Seed = 20261214;
constexpr uint32_t LongestDelay = 30000; // microseconds after the last writer reports ready

std::wstring WriterFile() {
    std::wstring tests = Widen(ProgramPath());
    return tests.substr(0, tests.find_last_of(L'\\')) + L"\\recovery_writer.exe";
}

// The writer's surroundings as it sees them, so its file name is formed the same way.
class TWriterSystem final : public TSystem {
public:
    std::optional<std::string> EnvironmentVariable(const std::string&) override { return {}; }
    std::string ProgramPath() override { return Narrow(WriterFile()); }
    std::optional<std::string> LocalDataFolder() override { return {}; }
    TLocalTime LocalTime() override { return {}; }
};

TBytes FileBytes(const std::string& path) {
    TBytes bytes;
    const HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(1000);
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), 1000, &read, nullptr)) read = 0;
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

int64_t Microseconds() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return now.QuadPart / frequency.QuadPart * 1000000 +
           now.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

// One writer: its directory, the event it sets when ready, and its process while it runs.
struct TWriter {
    std::wstring Directory;
    std::wstring ReadyName;
    HANDLE Ready = nullptr;
    PROCESS_INFORMATION Process{};
    uint32_t Delay = 0;
    uint32_t Last = 0; // the state the last kill left
};

class CrashCampaign : public testing::Test {
protected:
    CrashCampaign() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        const std::wstring id = std::to_wstring(GetCurrentProcessId());
        Root = std::wstring(temp) + L"tarvel-crash-" + id;
        CreateDirectoryW(Root.c_str(), nullptr);
        for (int i = 0; i < Writers; ++i) {
            TWriter& writer = Pool[i];
            writer.Directory = Root + L"\\" + std::to_wstring(i);
            CreateDirectoryW(writer.Directory.c_str(), nullptr);
            writer.ReadyName = L"Local\\TarvelCrashReady" + id + L"." + std::to_wstring(i);
            writer.Ready = CreateEventW(nullptr, TRUE, FALSE, writer.ReadyName.c_str());
        }
    }
    ~CrashCampaign() override {
        for (TWriter& writer : Pool) {
            End(writer);
            if (writer.Ready) CloseHandle(writer.Ready);
            Files.Delete(PathOf(writer));
            Files.Delete(PathOf(writer) + ".new");
            RemoveDirectoryW(writer.Directory.c_str());
        }
        RemoveDirectoryW(Root.c_str());
    }

    std::string PathOf(const TWriter& writer) {
        TRecoveryFile recovery(System, Files);
        recovery.TempDir = Narrow(writer.Directory);
        return recovery.Path();
    }
    bool Start(TWriter& writer) {
        ResetEvent(writer.Ready);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command =
            L"\"" + WriterFile() + L"\" \"" + writer.Directory + L"\" " + writer.ReadyName;
        // Under a heavy load Wine now and then fails a process start outright; the campaign
        // is about kills, not starts, so a start is tried again until it works or it hangs.
        return WaitUntil([&] {
            if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &startup, &writer.Process))
                return true;
            StartError = GetLastError();
            return false;
        });
    }
    DWORD StartError = 0;
    // Kills the writer if it still runs and waits until it is gone; its exit code.
    DWORD End(TWriter& writer) {
        if (!writer.Process.hProcess) return 0;
        TerminateProcess(writer.Process.hProcess, 9);
        WaitForSingleObject(writer.Process.hProcess, HangBound);
        DWORD code = 0;
        GetExitCodeProcess(writer.Process.hProcess, &code);
        CloseHandle(writer.Process.hThread);
        CloseHandle(writer.Process.hProcess);
        writer.Process = {};
        return code;
    }

    std::wstring Root;
    TWriter Pool[Writers];
    TWriterSystem System;
    TWin32FileSystem Files;
};
} // namespace

TEST_F(CrashCampaign, EveryKillLeavesExactlyOneCompleteWrittenState) {
    for (TWriter& writer : Pool) {
        TRecoveryFile recovery(System, Files);
        recovery.TempDir = Narrow(writer.Directory);
        recovery.Write(CrashState(0));
    }
    std::mt19937 generator(Seed);
    int kills = 0;
    int midWrite = 0; // kills that left the writer's unfinished sibling behind
    uint32_t written = 0;
    const DWORD began = GetTickCount();
    for (int batch = 1; batch <= Batches; ++batch) {
        for (TWriter& writer : Pool) {
            ASSERT_TRUE(Start(writer)) << Narrow(WriterFile()) << ": error " << StartError;
            writer.Delay = generator() % (LongestDelay + 1);
        }
        for (TWriter& writer : Pool) {
            const HANDLE waits[] = {writer.Ready, writer.Process.hProcess};
            const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, HangBound);
            ASSERT_EQ(woke, WAIT_OBJECT_0)
                << "batch " << batch << ": a writer did not start, code " << End(writer);
        }
        // Each writer dies at its own moment: the kills go out in the order of their delays.
        const int64_t ready = Microseconds();
        TWriter* order[Writers];
        for (int i = 0; i < Writers; ++i) order[i] = &Pool[i];
        std::sort(order, order + Writers,
                  [](const TWriter* a, const TWriter* b) { return a->Delay < b->Delay; });
        for (TWriter* writer : order) {
            while (Microseconds() - ready < writer->Delay) {
            }
            TerminateProcess(writer->Process.hProcess, 9);
        }
        for (TWriter& writer : Pool) {
            End(writer);
            ++kills;
            const TBytes bytes = FileBytes(PathOf(writer));
            const std::optional<uint32_t> state = CrashStateNumber(bytes);
            ASSERT_TRUE(state) << "kill " << kills << " after " << writer.Delay << " us left "
                               << bytes.size() << " bytes that are no state written";
            ASSERT_GE(*state, writer.Last) << "kill " << kills << " brought back an older state";
            written += *state - writer.Last;
            writer.Last = *state;
            if (GetFileAttributesW(Widen(PathOf(writer) + ".new").c_str()) !=
                INVALID_FILE_ATTRIBUTES)
                ++midWrite;
        }
    }
    std::cout << "[ figures  ] " << kills << " kills in " << (GetTickCount() - began) / 1000.0
              << " s; " << written << " states written; " << midWrite
              << " kills left an unfinished sibling" << std::endl;
    // How many states the kills let through depends on the machine's speed; that a writer
    // writes at all does not. One more is killed only once its file has moved on, so a
    // campaign whose writers never write fails here, however fast the machine is.
    TWriter& last = Pool[0];
    ASSERT_TRUE(Start(last)) << Narrow(WriterFile()) << ": error " << StartError;
    const HANDLE waits[] = {last.Ready, last.Process.hProcess};
    ASSERT_EQ(WaitForMultipleObjects(2, waits, FALSE, HangBound), WAIT_OBJECT_0)
        << "the last writer did not start, code " << End(last);
    const bool wrote =
        WaitUntil([&] { return CrashStateNumber(FileBytes(PathOf(last))).value_or(0) > last.Last; },
                  last.Process.hProcess);
    End(last);
    EXPECT_TRUE(wrote) << "the writer never got to write";
}
