/*
 * Runs msiexec as a child process and then reads back what it left in the registry, the folders
 * and the Start menu, so that a test can compare the result with what it expects. Install and
 * Uninstall only build command lines for RunCommand, which waits for the exit code. The paths to
 * check are built on KnownFolder. Failures come back as plain values such as -1, "(none)" or an
 * empty string. Reading a shortcut needs COM initialised on the calling thread, which the
 * fixture's SetUp does.
 */
#include "Packages.h"

#include <msi.h>
#include <shobjidl.h>

namespace {
// The installer's upgrade code: every version of the game shares it.
const wchar_t UpgradeCode[] = L"{6F1C3B52-8E0D-4A47-9B6E-2D5A0C7E91F4}";
constexpr DWORD Bound = 120000; // milliseconds for one run of msiexec

std::wstring StringValue(HKEY key, const wchar_t* name) {
    wchar_t value[512] = {};
    // One character short of the buffer, so its last element stays zero. A longer value makes the
    // call fail and reads as "(none)".
    DWORD size = sizeof value - sizeof(wchar_t);
    // Without expansion, a REG_EXPAND_SZ value comes back as it is stored, with its %NAME% parts
    // intact.
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                     nullptr, value, &size) != ERROR_SUCCESS)
        return L"(none)";
    return value;
}

// -1 when the value is not there or not a DWORD.
long long DwordValue(HKEY key, const wchar_t* name) {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return -1;
    // Widened to long long, so a stored 0xFFFFFFFF reads as 4294967295 and cannot be mistaken for
    // the -1 of a missing value.
    return value;
}

// A COM interface pointer, released at the end of its scope.
template <typename T> class TComRef {
public:
    TComRef() = default;
    ~TComRef() {
        if (FPointer) FPointer->Release();
    }
    // A copy would release the same pointer a second time.
    TComRef(const TComRef&) = delete;
    TComRef& operator=(const TComRef&) = delete;
    T* operator->() const { return FPointer; }
    // For calls that hand out an interface through an out parameter. Use it only while the
    // reference is empty, because a pointer already held would be overwritten without its Release.
    T** Receive() { return &FPointer; }
    explicit operator bool() const { return FPointer != nullptr; }

private:
    T* FPointer = nullptr;
};
} // namespace

std::wstring Env(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
    // more means a value that did not fit. That reads as empty, like an unset variable.
    return length > 0 && length < MAX_PATH ? value : L"";
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK) folder = path;
    // The path has to be freed whether or not the call succeeded; freeing null does nothing.
    CoTaskMemFree(path);
    return folder;
}

std::wstring InstallFolder() {
    return KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\Tarvel";
}
std::wstring InstalledProgram() {
    return InstallFolder() + L"\\Tarvel.exe";
}
std::wstring StartMenuFolder() {
    return KnownFolder(FOLDERID_Programs);
}
std::wstring Shortcut() {
    return StartMenuFolder() + L"\\Tarvel.lnk";
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Both paths are taken by value because the final backslashes are cut off the copies: "C:\Games\"
// and "c:\games" compare equal.
bool SamePath(std::wstring a, std::wstring b) {
    for (std::wstring* path : {&a, &b})
        while (!path->empty() && path->back() == L'\\') path->pop_back();
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The command is a copy because CreateProcessW may write into the buffer it is given.
long RunCommand(std::wstring command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    // This value stays when the wait runs out, and becomes -1 below. The process itself is not
    // ended then, only its handles are closed.
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, Bound) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == STILL_ACTIVE ? -1 : static_cast<long>(code);
}

long Install(const std::wstring& package, const std::wstring& properties) {
    return RunCommand(L"msiexec /i \"" + package + L"\" /qn " + properties);
}
long Uninstall(const std::wstring& productCode, const std::wstring& properties) {
    return RunCommand(L"msiexec /x " + productCode + L" /qn " + properties);
}

std::vector<std::wstring> InstalledProducts() {
    std::vector<std::wstring> codes;
    // A product code is 38 characters with its braces, plus the closing zero.
    wchar_t code[39] = {};
    for (DWORD i = 0; MsiEnumRelatedProductsW(UpgradeCode, 0, i, code) == ERROR_SUCCESS; ++i)
        codes.push_back(code);
    return codes;
}

void UninstallEverything() {
    // The codes are collected before the first uninstall, so removing a product cannot shift the
    // index of an enumeration still under way. An exit code other than 0 does not stop the rest.
    for (const std::wstring& code : InstalledProducts()) Uninstall(code);
}

std::vector<TUninstallEntry> UninstallEntries() {
    std::vector<TUninstallEntry> entries;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        HKEY list = nullptr;
        if (RegOpenKeyExW(root, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0,
                          KEY_READ, &list) != ERROR_SUCCESS)
            continue;
        wchar_t name[256] = {};
        // RegEnumKeyExW replaces the length with that of the name it found, so it goes back to 256
        // before each call; otherwise a longer name after a short one would end the loop early.
        // The continue below passes through the same step.
        for (DWORD i = 0, length = 256; RegEnumKeyExW(list, i, name, &length, nullptr, nullptr,
                                                      nullptr, nullptr) == ERROR_SUCCESS;
             ++i, length = 256) {
            HKEY entry = nullptr;
            if (RegOpenKeyExW(list, name, 0, KEY_READ, &entry) != ERROR_SUCCESS) continue;
            if (StringValue(entry, L"DisplayName") == L"Tarvel")
                entries.push_back(
                    {name, StringValue(entry, L"DisplayName"),
                     StringValue(entry, L"DisplayVersion"), StringValue(entry, L"Publisher"),
                     StringValue(entry, L"DisplayIcon"), DwordValue(entry, L"EstimatedSize"),
                     DwordValue(entry, L"NoModify"), DwordValue(entry, L"NoRepair")});
            RegCloseKey(entry);
        }
        RegCloseKey(list);
    }
    return entries;
}

std::vector<BYTE> VersionBlock(const std::wstring& file) {
    DWORD ignored = 0;
    std::vector<BYTE> block(GetFileVersionInfoSizeW(file.c_str(), &ignored));
    if (block.empty() ||
        !GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(block.size()), block.data()))
        block.clear();
    return block;
}

std::wstring FileVersion(const std::wstring& file) {
    const std::vector<BYTE> block = VersionBlock(file);
    void* value = nullptr;
    UINT length = 0;
    if (block.empty() || !VerQueryValueW(block.data(), L"\\", &value, &length)) return L"(none)";
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    return std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
           std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
           std::to_wstring(HIWORD(fixed->dwFileVersionLS));
}

TShellLink ReadShortcut(const std::wstring& file) {
    TShellLink shortcut;
    TComRef<IShellLinkW> link;
    TComRef<IPersistFile> stored;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.Receive()))) ||
        FAILED(
            link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(stored.Receive()))) ||
        FAILED(stored->Load(file.c_str(), STGM_READ)))
        return shortcut;
    wchar_t text[MAX_PATH] = {};
    // GetPath also succeeds for a link without a file path, so Read can be true while Target is
    // empty.
    shortcut.Read = SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, 0));
    shortcut.Target = text;
    // Cleared before each further call, so one that fails leaves an empty string and not the text
    // of the call before.
    text[0] = 0;
    link->GetWorkingDirectory(text, MAX_PATH);
    shortcut.WorkingFolder = text;
    text[0] = 0;
    link->GetIconLocation(text, MAX_PATH, &shortcut.IconIndex);
    shortcut.IconFile = text;
    return shortcut;
}

int ShortcutsTo(const std::wstring& program) {
    int count = 0;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((StartMenuFolder() + L"\\*.lnk").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        const TShellLink shortcut = ReadShortcut(StartMenuFolder() + L"\\" + found.cFileName);
        // Adds 1 for a match. A link that could not be read has an empty target, which equals no
        // program's path.
        count += SamePath(shortcut.Target, program);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

HKEY StateRoot() {
    // The machine's root is tried first and wins when both qualify. A Data1 of any size other than
    // 36 does not count as a state.
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        if (RegistryValue(L"Data1", root).size() == 36) return root;
    return nullptr;
}
