// The installer's own steps, which Windows Installer runs from this library inside the package
// (packaging/Tarvel.wxs schedules them):
// - CloseRunningGame, before the installer checks which files are in use: a game started from
//   the folder that an uninstall removes or an upgrade replaces (the one its install recorded)
//   is asked to close, as its title bar's button does, and ended only when it will not: when
//   its time is up (GAMECLOSEWAIT) and it does not answer, or at the longest wait however it
//   answers. Its money is safe either way: a normal end stores the state, and a kill costs
//   nothing, since every change is in the recovery file already. A game that cannot be ended
//   fails the step, and with it the uninstall or upgrade, which then leaves the files and the
//   uninstall entry as they were.
// - CompleteUninstallEntry, once the product is registered: the entry in "Apps" gets the
//   game's icon and its size where the installer engine left them out (Wine's does both).
#include <windows.h>

#include <msi.h>
#include <msiquery.h>
#include <tlhelp32.h>

#include <optional>
#include <string>
#include <vector>

#include "common/GameCloseWait.h"
#include "platform/win32/base/KernelHandles.h"

namespace {
const wchar_t GameFile[] = L"Tarvel.exe";
constexpr UINT EndedCode = 1;        // the exit code of a game that would not close
constexpr DWORD PollEvery = 250;     // ms between asks to close
constexpr DWORD AnswerWithin = 5000; // ms: as long as Windows waits to call a window hung
constexpr DWORD EndedWithin = 30000; // ms for an ended process to be gone: ending only starts it

std::wstring Property(MSIHANDLE install, const wchar_t* name) {
    wchar_t none[1] = L"";
    DWORD length = 0;
    if (MsiGetPropertyW(install, name, none, &length) != ERROR_MORE_DATA) return L"";
    std::wstring value(static_cast<size_t>(length) + 1, L'\0');
    length = static_cast<DWORD>(value.size());
    if (MsiGetPropertyW(install, name, value.data(), &length) != ERROR_SUCCESS) return L"";
    value.resize(length);
    return value;
}

// A line in the installer's log (msiexec /l*v).
void Log(MSIHANDLE install, const std::wstring& text) {
    PMSIHANDLE record = MsiCreateRecord(0);
    MsiRecordSetStringW(record, 0, text.c_str());
    MsiProcessMessage(install, INSTALLMESSAGE_INFO, record);
}

std::wstring InFolder(std::wstring folder, const wchar_t* file) {
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder + file;
}

// A file as the file system knows it, however a path spells it: a short name, another case,
// another drive that leads to the same volume. A running program reports its path as it was
// started, so two spellings of one file must not be taken for two files.
struct TFileIdentity {
    DWORD Volume = 0, IndexHigh = 0, IndexLow = 0;
    bool operator==(const TFileIdentity& other) const {
        return Volume == other.Volume && IndexHigh == other.IndexHigh && IndexLow == other.IndexLow;
    }
};

std::optional<TFileIdentity> IdentityOf(const std::wstring& path) {
    // No access asked: a running program's file can be looked at whatever it shares.
    const TKernelHandle file(CreateFileW(path.c_str(), 0,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION about{};
    if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &about)) return std::nullopt;
    return TFileIdentity{about.dwVolumeSerialNumber, about.nFileIndexHigh, about.nFileIndexLow};
}

// The program's path as the process was started.
std::wstring ImageOf(HANDLE process) {
    wchar_t path[MAX_PATH * 2] = {};
    DWORD length = MAX_PATH * 2;
    return QueryFullProcessImageNameW(process, 0, path, &length) ? std::wstring(path, length) : L"";
}

struct TRunning {
    DWORD Id = 0;
    TKernelHandle Process;
};

// Every process started from the file `program`, through whatever path.
std::vector<TRunning> Running(const std::wstring& program) {
    std::vector<TRunning> found;
    const std::optional<TFileIdentity> wanted = IdentityOf(program);
    if (!wanted) return found; // no program there: none of it runs
    const TKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.Valid()) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
         more = Process32NextW(snapshot.Get(), &entry)) {
        TRunning game;
        game.Id = entry.th32ProcessID;
        game.Process.Reset(OpenProcess(
            PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE, FALSE, game.Id));
        if (game.Process.Valid() && IdentityOf(ImageOf(game.Process.Get())) == wanted)
            found.push_back(std::move(game));
    }
    return found;
}

// The process's shown top-level windows: its main window, or a message it shows. A message
// shown at its start belongs to a main window not shown yet.
std::vector<HWND> ShownWindows(DWORD process) {
    struct TSearch {
        DWORD Process;
        std::vector<HWND> Found;
    } search{process, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<TSearch*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search.Process && IsWindowVisible(window)) search.Found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// As their title bar's buttons do: a message (only ever an OK) goes, and the main window
// closes. Asked again at every poll: a window still starting is not shown yet, and a spin in
// progress lets the ask wait until the reels stand.
void AskToClose(DWORD process) {
    for (HWND window : ShownWindows(process)) PostMessageW(window, WM_CLOSE, 0, 0);
}

// Whether the game may still be closing of its own: a window of its answers (it may be
// finishing a spin, which takes the ask once the reels stand), or it has none shown (it is
// about to show one, or has closed its window and stores its state on its way out). Only a
// game that does not answer cannot act on the ask.
bool MayStillClose(DWORD process) {
    const std::vector<HWND> windows = ShownWindows(process);
    if (windows.empty()) return true;
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(windows.front(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, AnswerWithin,
                               &ignored) != 0 ||
           !IsWindow(windows.front()); // closed meanwhile
}

bool Ended(const TRunning& game, DWORD wait) {
    return WaitForSingleObject(game.Process.Get(), wait) == WAIT_OBJECT_0;
}

// True once the game has ended: closed of its own, or else ended by force once `wait` ms have
// passed since it was first asked and it does not answer. However short the wait, the ask
// comes first and a game that can act on it is let close: it is ended only when it is hung, or
// at the longest wait.
bool Close(MSIHANDLE install, const TRunning& game, DWORD wait) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        AskToClose(game.Id);
        if (Ended(game, PollEvery)) return true;
        const ULONGLONG waited = GetTickCount64() - start;
        if (waited >= wait && (waited >= LongestGameCloseWait || !MayStillClose(game.Id))) break;
    }
    if (Ended(game, 0)) return true;
    Log(install, L"Tarvel (process " + std::to_wstring(game.Id) + L") did not close within " +
                     std::to_wstring(GetTickCount64() - start) + L" ms: it is ended.");
    TerminateProcess(game.Process.Get(), EndedCode);
    return Ended(game, EndedWithin);
}

bool HasValue(HKEY key, const wchar_t* name) {
    return RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

DWORD DwordValue(HKEY key, const wchar_t* name) {
    DWORD value = 0, size = sizeof value, type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return 0;
    return value;
}

struct TFindClose {
    bool operator()(HANDLE search) const { return FindClose(search) != FALSE; }
};

// What the files in the folder take, in kilobytes, as "Apps" shows a size.
DWORD FolderKilobytes(const std::wstring& folder) {
    unsigned long long bytes = 0;
    WIN32_FIND_DATAW found{};
    const TScopedHandle<HANDLE, TFindClose> search(
        FindFirstFileW(InFolder(folder, L"*").c_str(), &found));
    if (!search.Valid()) return 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            bytes +=
                (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    } while (FindNextFileW(search.Get(), &found));
    return static_cast<DWORD>((bytes + 1023) / 1024);
}
} // namespace

extern "C" __declspec(dllexport) UINT __stdcall CloseRunningGame(MSIHANDLE install) {
    try {
        const std::wstring folder = Property(install, L"INSTALLDIR");
        if (folder.empty()) return ERROR_SUCCESS;
        const DWORD wait = GameCloseWait(Property(install, L"GAMECLOSEWAIT"));
        for (const TRunning& game : Running(InFolder(folder, GameFile))) {
            Log(install, L"Closing Tarvel (process " + std::to_wstring(game.Id) + L"), which has " +
                             std::to_wstring(wait) + L" ms.");
            if (!Close(install, game, wait)) {
                Log(install, L"Tarvel (process " + std::to_wstring(game.Id) +
                                 L") could not be ended: nothing is changed.");
                return ERROR_INSTALL_FAILURE;
            }
        }
        return ERROR_SUCCESS;
    } catch (...) {
        return ERROR_INSTALL_FAILURE;
    }
}

extern "C" __declspec(dllexport) UINT __stdcall CompleteUninstallEntry(MSIHANDLE install) {
    try {
        const std::wstring folder = Property(install, L"INSTALLDIR");
        const std::wstring key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
                                 Property(install, L"ProductCode");
        // Where the engine put the entry: the user's key on Windows, the machine's under Wine.
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
            TKeyHandle entry;
            if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                              entry.Receive()) != ERROR_SUCCESS)
                continue;
            if (!HasValue(entry.Get(), L"DisplayIcon")) {
                const std::wstring icon = InFolder(folder, GameFile) + L",0";
                RegSetValueExW(entry.Get(), L"DisplayIcon", 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(icon.c_str()),
                               static_cast<DWORD>((icon.size() + 1) * sizeof(wchar_t)));
            }
            if (DwordValue(entry.Get(), L"EstimatedSize") == 0) {
                const DWORD size = FolderKilobytes(folder);
                RegSetValueExW(entry.Get(), L"EstimatedSize", 0, REG_DWORD,
                               reinterpret_cast<const BYTE*>(&size), sizeof size);
            }
        }
    } catch (...) {
    }
    return ERROR_SUCCESS; // the entry's looks are not worth failing an install over
}
