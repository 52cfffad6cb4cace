// The built program itself, as a player meets it: started, played through window messages,
// killed or closed, and started again. It uses the machine's real key and temporary folder,
// which only ever belong to a throw-away test prefix.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/win32/Environment.h"
#include "platform/win32/Text.h"
#include "store/Storage.h"

namespace {
const wchar_t GameKey[] = L"Software\\Tarvel";

std::wstring ProgramFile() {
    std::wstring tests = Widen(ProgramPath()); // ...\build\win\tests\tarvel_win32_tests.exe
    tests.erase(tests.find_last_of(L'\\'));
    return tests.substr(0, tests.find_last_of(L'\\')) + L"\\Tarvel.exe";
}

std::wstring RecoveryFile() {
    wchar_t temp[MAX_PATH] = {};
    GetEnvironmentVariableW(L"TMP", temp, MAX_PATH);
    return std::wstring(temp) + L"\\Tarvel.$$$";
}

bool ReadFileBytes(const std::wstring& path, TBytes& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bytes.assign(200, 0);
    DWORD read = 0;
    const BOOL ok = ReadFile(file, bytes.data(), 200, &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return ok;
}

TBytes RegistryValue(const wchar_t* name) {
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, GameKey, name, RRF_RT_ANY, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return {};
    TBytes data(size);
    RegGetValueW(HKEY_LOCAL_MACHINE, GameKey, name, RRF_RT_ANY, nullptr, data.data(), &size);
    data.resize(size);
    return data;
}

int32_t CreditIn(const TBytes& data1) {
    if (data1.size() < 24) return -1;
    return static_cast<int32_t>(uint32_t{data1[20]} | uint32_t{data1[21]} << 8 |
                                uint32_t{data1[22]} << 16 | uint32_t{data1[23]} << 24);
}

// One run of the game in a process of its own.
class TGame {
public:
    TGame() {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + ProgramFile() + L"\"";
        Started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &Process);
        if (!Started) return;
        WaitForInputIdle(Process.hProcess, 10000);
        // The window exists hidden while start-up runs; it shows once start-up is done.
        for (int tries = 0; tries < 200 && !(Window && IsWindowVisible(Window)); ++tries) {
            Window = FindWindowW(L"TarvelForm", L"Ormanti - v. 1.00");
            if (!Window || !IsWindowVisible(Window)) Sleep(50);
        }
    }
    ~TGame() {
        if (!Started) return;
        if (WaitForSingleObject(Process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(Process.hProcess, 1);
        WaitForSingleObject(Process.hProcess, 10000);
        CloseHandle(Process.hThread);
        CloseHandle(Process.hProcess);
    }
    // Presses the button with this caption as a click would.
    bool Press(const std::wstring& caption) {
        struct Search {
            const std::wstring* Caption;
            HWND Found;
        } search{&caption, nullptr};
        EnumChildWindows(
            Window,
            [](HWND child, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                wchar_t text[64] = {};
                GetWindowTextW(child, text, 64);
                if (*s->Caption != text || !IsWindowVisible(child)) return TRUE;
                s->Found = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!search.Found) return false;
        // A game that shows an error box would never answer a plain SendMessage.
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(search.Found, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 10000,
                                   &result) != 0;
    }
    void Kill() {
        TerminateProcess(Process.hProcess, 1);
        WaitForSingleObject(Process.hProcess, 10000);
    }
    // Closes the window as the title bar's button does and waits for the program to end.
    DWORD Close() {
        PostMessageW(Window, WM_CLOSE, 0, 0);
        WaitForSingleObject(Process.hProcess, 10000);
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(Process.hProcess, &code);
        return code;
    }

    BOOL Started = FALSE;
    PROCESS_INFORMATION Process{};
    HWND Window = nullptr;
};
} // namespace

TEST(ProgramRun, AKilledRunResumesAndANormalEndStoresInTheRegistry) {
    // It clears the game's key and recovery file: never in a prefix someone plays in.
    if (!getenv("TARVEL_SCRATCH_PREFIX")) GTEST_SKIP() << "runs only in a throw-away prefix";
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, GameKey);
    DeleteFileW(RecoveryFile().c_str());

    {
        TGame first;
        ASSERT_TRUE(first.Started) << Narrow(ProgramFile());
        ASSERT_NE(first.Window, nullptr) << "the game's window did not appear";
        TBytes recovery;
        ASSERT_TRUE(ReadFileBytes(RecoveryFile(), recovery)) << "start-up writes the recovery file";
        EXPECT_EQ(recovery.size(), 96u);
        EXPECT_EQ(RegistryValue(L"Data1").size(), 36u) << "the first run creates the key";
        const TBytes path = RegistryValue(L"Tarvel");
        EXPECT_EQ(Narrow(std::wstring(reinterpret_cast<const wchar_t*>(path.data()))),
                  "\"" + Narrow(ProgramFile()) + "\"");

        ASSERT_TRUE(first.Press(L"100 руб."));
        ASSERT_TRUE(first.Press(L"50 руб."));
        ASSERT_TRUE(ReadFileBytes(RecoveryFile(), recovery));
        EXPECT_EQ(CreditIn(recovery), 150) << "the recovery file follows every change";
        first.Kill();
    }
    EXPECT_EQ(CreditIn(RegistryValue(L"Data1")), 0) << "a killed run stores nothing";

    TGame second;
    ASSERT_NE(second.Window, nullptr);
    ASSERT_TRUE(second.Press(L"Pay Out")); // pays out the 150 the killed run left
    EXPECT_EQ(second.Close(), 0u);
    const TBytes data1 = RegistryValue(L"Data1");
    EXPECT_EQ(CreditIn(data1), 0);
    ASSERT_EQ(data1.size(), 36u);
    EXPECT_EQ(data1[4], 150) << "PayOut holds what the killed run had";
    EXPECT_EQ(GetFileAttributesW(RecoveryFile().c_str()), INVALID_FILE_ATTRIBUTES)
        << "a normal end deletes the recovery file";
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, GameKey);
}
