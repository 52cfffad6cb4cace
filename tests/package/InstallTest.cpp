// The installer as a player meets it: installed without a question, started from where it put
// the game, upgraded, and removed again while the money stays. scripts/package-test.sh builds
// the packages and names them in TARVEL_PACKAGE (this version) and TARVEL_OLDER_PACKAGE, whose
// version is TARVEL_OLDER_VERSION.
#include <gtest/gtest.h>

#include <windows.h>

#include <knownfolders.h>
#include <msi.h>
#include <msiquery.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/Text.h"
#include "win32/GameProcess.h"
#include "win32/Pixels.h"

namespace {
// The installer's upgrade code: every version of the game shares it.
const wchar_t UpgradeCode[] = L"{6F1C3B52-8E0D-4A47-9B6E-2D5A0C7E91F4}";
const wchar_t Version[] = L"" TARVEL_VERSION; // the project's, as this test was built
constexpr DWORD Bound = 120000;               // milliseconds for one run of msiexec

std::wstring Env(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? value : L"";
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK) folder = path;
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

// Paths compared as Windows does: in any case, a folder with or without its final backslash.
bool SamePath(std::wstring a, std::wstring b) {
    for (std::wstring* path : {&a, &b})
        while (!path->empty() && path->back() == L'\\') path->pop_back();
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Runs a command line to its end: its exit code, or -1 when it did not start or end.
long RunCommand(std::wstring command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, Bound) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == STILL_ACTIVE ? -1 : static_cast<long>(code);
}

// msiexec without any window, as an administrator's script or a silent install runs it.
long Install(const std::wstring& package) {
    return RunCommand(L"msiexec /i \"" + package + L"\" /qn");
}
// `properties` such as GAMECLOSEWAIT=1000, as a command line gives them.
long Uninstall(const std::wstring& productCode, const std::wstring& properties = L"") {
    return RunCommand(L"msiexec /x " + productCode + L" /qn " + properties);
}

// The product codes installed under the game's upgrade code.
std::vector<std::wstring> InstalledProducts() {
    std::vector<std::wstring> codes;
    wchar_t code[39] = {};
    for (DWORD i = 0; MsiEnumRelatedProductsW(UpgradeCode, 0, i, code) == ERROR_SUCCESS; ++i)
        codes.push_back(code);
    return codes;
}

void UninstallEverything() {
    for (const std::wstring& code : InstalledProducts()) Uninstall(code);
}

std::wstring StringValue(HKEY key, const wchar_t* name) {
    wchar_t value[512] = {};
    DWORD size = sizeof value - sizeof(wchar_t);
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
    return value;
}

// What "Apps" or "Programs and Features" lists: an entry below the Uninstall key of either
// root (a per-user product may be listed under the machine's key, as Wine does).
struct TUninstallEntry {
    std::wstring ProductCode, Name, Version, Publisher, Icon;
    long long Size = -1, NoModify = -1, NoRepair = -1; // kilobytes; 1 when not offered
};

std::vector<TUninstallEntry> UninstallEntries() {
    std::vector<TUninstallEntry> entries;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        HKEY list = nullptr;
        if (RegOpenKeyExW(root, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0,
                          KEY_READ, &list) != ERROR_SUCCESS)
            continue;
        wchar_t name[256] = {};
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

// "1.0.0" for a program whose version resource says 1.0.0.0.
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

std::wstring CompanyName(const std::wstring& file) {
    const std::vector<BYTE> block = VersionBlock(file);
    void* value = nullptr;
    UINT length = 0;
    if (block.empty() ||
        !VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\CompanyName", &value, &length))
        return L"(none)";
    return static_cast<const wchar_t*>(value);
}

// A COM interface pointer, released at the end of its scope.
template <typename T> class TComRef {
public:
    TComRef() = default;
    ~TComRef() {
        if (FPointer) FPointer->Release();
    }
    TComRef(const TComRef&) = delete;
    TComRef& operator=(const TComRef&) = delete;
    T* operator->() const { return FPointer; }
    T** Receive() { return &FPointer; }
    explicit operator bool() const { return FPointer != nullptr; }

private:
    T* FPointer = nullptr;
};

struct TShortcut {
    bool Read = false;
    std::wstring Target, WorkingFolder, IconFile;
    int IconIndex = 0;
};

TShortcut ReadShortcut(const std::wstring& file) {
    TShortcut shortcut;
    TComRef<IShellLinkW> link;
    TComRef<IPersistFile> stored;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.Receive()))) ||
        FAILED(
            link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(stored.Receive()))) ||
        FAILED(stored->Load(file.c_str(), STGM_READ)))
        return shortcut;
    wchar_t text[MAX_PATH] = {};
    shortcut.Read = SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, 0));
    shortcut.Target = text;
    text[0] = 0;
    link->GetWorkingDirectory(text, MAX_PATH);
    shortcut.WorkingFolder = text;
    text[0] = 0;
    link->GetIconLocation(text, MAX_PATH, &shortcut.IconIndex);
    shortcut.IconFile = text;
    return shortcut;
}

// An icon drawn at 32 x 32 over white; no pixels when there is none.
TPixels IconPixels(HICON icon) {
    if (!icon) return {};
    const TPixels pixels = DrawToPixels(nullptr, 32, 32, [&](HDC dc) {
        RECT all{0, 0, 32, 32};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    });
    DestroyIcon(icon);
    return pixels;
}

// The icon at `index` in an icon file or a program.
TPixels FileIcon(const std::wstring& file, int index) {
    HICON icon = nullptr;
    if (ExtractIconExW(file.c_str(), index, &icon, nullptr, 1) != 1) return {};
    return IconPixels(icon);
}

// The icon a shortcut shows: its own icon file, or else its target's first icon.
TPixels ShortcutIcon(const TShortcut& shortcut) {
    return FileIcon(shortcut.IconFile.empty() ? shortcut.Target : shortcut.IconFile,
                    shortcut.IconIndex);
}

// The icon an uninstall entry names as "file,index" (or a file alone: its first icon).
TPixels EntryIcon(const std::wstring& displayIcon) {
    const size_t comma = displayIcon.rfind(L',');
    if (comma == std::wstring::npos) return FileIcon(displayIcon, 0);
    return FileIcon(displayIcon.substr(0, comma), std::stoi(displayIcon.substr(comma + 1)));
}

// What the installed files take, in kilobytes rounded up.
long long InstalledKilobytes() {
    unsigned long long bytes = 0;
    for (const wchar_t* file : {L"Tarvel.exe", L"README.txt", L"par-sheet.txt"}) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (GetFileAttributesExW((InstallFolder() + L"\\" + file).c_str(), GetFileExInfoStandard,
                                 &data))
            bytes +=
                (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    return static_cast<long long>((bytes + 1023) / 1024);
}

// A file's last change as seconds since 1970 (UTC); -1 when it cannot be read.
long long FileDate(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    const unsigned long long ticks =
        (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime;
    return static_cast<long long>(ticks / 10000000ULL) - 11644473600LL;
}

// The game's icon as this build made it (the tests carry the game's resources).
TPixels GameIcon() {
    return IconPixels(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 32, 32, 0)));
}

// The .lnk files in the Start menu's programs folder that start the game.
int ShortcutsToTheGame() {
    int count = 0;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((StartMenuFolder() + L"\\*.lnk").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        const TShortcut shortcut = ReadShortcut(StartMenuFolder() + L"\\" + found.cFileName);
        count += SamePath(shortcut.Target, InstalledProgram());
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

// The root below which the game keeps its key, or nullptr when neither holds a state.
HKEY StateRoot() {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        if (RegistryValue(L"Data1", root).size() == 36) return root;
    return nullptr;
}

// The installed game started, one coin of 10 put in, and closed as the title bar's button
// does. False when any step failed.
::testing::AssertionResult PlayACoin() {
    TGame game(InstalledProgram());
    DWORD code = STILL_ACTIVE;
    if (!game.Window)
        return ::testing::AssertionFailure()
               << "the installed game showed no window"
               << (game.Ended(0, code) ? ", it ended with code " + std::to_string(code)
                                       : std::string());
    if (!game.Press(L"10 руб.")) return ::testing::AssertionFailure() << "no coin button";
    code = game.Close();
    if (code != 0) return ::testing::AssertionFailure() << "the game ended with code " << code;
    return ::testing::AssertionSuccess();
}

// Tests that install and remove packages and clear the game's state: only in a throw-away
// prefix, and never with another copy of the game installed.
class Installer : public testing::Test {
protected:
    void SetUp() override {
        if (!getenv("TARVEL_SCRATCH_PREFIX")) GTEST_SKIP() << "runs only in a throw-away prefix";
        ASSERT_FALSE(Package.empty()) << "TARVEL_PACKAGE names the package under test";
        ASSERT_FALSE(OlderPackage.empty() || OlderVersion.empty())
            << "TARVEL_OLDER_PACKAGE and TARVEL_OLDER_VERSION name a lower version's package";
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        UninstallEverything();
        ClearStoredState();
    }
    void TearDown() override {
        UninstallEverything();
        ClearStoredState();
        CoUninitialize();
    }

    const std::wstring Package = Env(L"TARVEL_PACKAGE");
    const std::wstring OlderPackage = Env(L"TARVEL_OLDER_PACKAGE");
    const std::wstring OlderVersion = Env(L"TARVEL_OLDER_VERSION");
    // The dates the packages' files carry, in seconds since 1970: the newest commit's, and the
    // newest source file's for the older package, built from a tree without its history.
    const std::wstring FileDateOf = Env(L"TARVEL_FILE_DATE");
    const std::wstring OlderFileDateOf = Env(L"TARVEL_OLDER_FILE_DATE");
};

// The package's word count (summary information): bit 8 says that installing it needs no
// administrator, so Windows asks for none; bit 2 that its files are compressed inside it.
int32_t WordCount(const std::wstring& package) {
    MSIHANDLE summary = 0;
    if (MsiGetSummaryInformationW(0, package.c_str(), 0, &summary) != ERROR_SUCCESS) return -1;
    UINT type = 0;
    INT value = -1;
    FILETIME ignored{};
    DWORD length = 0;
    if (MsiSummaryInfoGetPropertyW(summary, PIDSI_WORDCOUNT, &type, &value, &ignored, nullptr,
                                   &length) != ERROR_SUCCESS)
        value = -1;
    MsiCloseHandle(summary);
    return value;
}

TEST_F(Installer, AsksForNoAdministrator) {
    const int32_t words = WordCount(Package);
    EXPECT_EQ(words & 8, 8) << "word count " << words;
    EXPECT_EQ(words & 2, 2) << "word count " << words;
}

TEST_F(Installer, PutsTheProgramAShortcutWithTheGamesIconAndAnUninstallEntry) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    for (const wchar_t* file : {L"Tarvel.exe", L"README.txt", L"par-sheet.txt"})
        EXPECT_TRUE(Exists(InstallFolder() + L"\\" + file)) << Narrow(InstallFolder() + file);
    EXPECT_EQ(Narrow(FileVersion(InstalledProgram())), TARVEL_VERSION);

    const TShortcut shortcut = ReadShortcut(Shortcut());
    ASSERT_TRUE(shortcut.Read) << "no shortcut " << Narrow(Shortcut());
    EXPECT_TRUE(SamePath(shortcut.Target, InstalledProgram())) << Narrow(shortcut.Target);
    EXPECT_TRUE(SamePath(shortcut.WorkingFolder, InstallFolder()))
        << Narrow(shortcut.WorkingFolder);
    const TPixels icon = ShortcutIcon(shortcut), game = GameIcon();
    ASSERT_EQ(game.Data.size(), 32u * 32u);
    EXPECT_TRUE(icon.Data == game.Data) << "the shortcut shows the game's icon; it shows "
                                        << Narrow(shortcut.IconFile) << "," << shortcut.IconIndex;

    const std::vector<TUninstallEntry> entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Narrow(entries[0].Version), TARVEL_VERSION);
    EXPECT_EQ(entries[0].Publisher, CompanyName(InstalledProgram()))
        << "the publisher is the one the program's version resource names";
    EXPECT_EQ(InstalledProducts(), std::vector<std::wstring>{entries[0].ProductCode});
    EXPECT_TRUE(EntryIcon(entries[0].Icon).Data == game.Data)
        << "the entry shows the game's icon; it names " << Narrow(entries[0].Icon);
    EXPECT_EQ(entries[0].Size, InstalledKilobytes()) << "the entry tells the size, in KB";
    EXPECT_EQ(entries[0].NoModify, 1) << "no Modify, which would change nothing";
    EXPECT_EQ(entries[0].NoRepair, 1) << "no Repair: installing again does that";
}

// Each package's files, in the installed folder too, bear the date of the sources they were
// made from; never the zip format's 1980.
TEST_F(Installer, TheInstalledFilesAreDatedAsTheirSources) {
    struct {
        const std::wstring& Package;
        const std::wstring& Date;
    } const packages[] = {{Package, FileDateOf}, {OlderPackage, OlderFileDateOf}};
    for (const auto& package : packages) {
        ASSERT_FALSE(package.Date.empty()) << "TARVEL_FILE_DATE and TARVEL_OLDER_FILE_DATE";
        const long long date = std::stoll(package.Date);
        ASSERT_GT(date, 347155200) << "a date after 1980";
        ASSERT_EQ(Install(package.Package), 0) << Narrow(package.Package);
        for (const wchar_t* file : {L"Tarvel.exe", L"README.txt", L"par-sheet.txt"}) {
            const long long dated = FileDate(InstallFolder() + L"\\" + file);
            EXPECT_LE(std::llabs(dated - date), 2) // the two seconds a cabinet's date keeps
                << Narrow(package.Package) << ": " << Narrow(file) << " is dated " << dated
                << ", its sources " << date;
        }
        UninstallEverything();
    }
}

TEST_F(Installer, AnUninstallRemovesTheProgramAndKeepsThePlayersMoney) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    ASSERT_TRUE(PlayACoin());
    const HKEY root = StateRoot();
    ASSERT_NE(root, nullptr) << "a normal end stores the state in the registry";
    const TBytes stored = RegistryState(root);
    ASSERT_EQ(CreditIn(stored), 10);
    // The root depends on the rights the game had (a standard user's is the user's own), and
    // a run that was killed leaves its recovery file, one that was damaged a file set aside:
    // all of it is the player's.
    const HKEY other = root == HKEY_LOCAL_MACHINE ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    SeedRegistry(stored, other);
    ASSERT_TRUE(WriteFileBytes(RecoveryFile(), stored));
    const std::wstring setAside = RecoveryFile() + L".damaged-1";
    const TBytes damaged{1, 2, 3};
    ASSERT_TRUE(WriteFileBytes(setAside, damaged));

    const std::vector<TUninstallEntry> entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(Uninstall(entries[0].ProductCode), 0);
    EXPECT_FALSE(Exists(InstallFolder())) << "the program's folder is gone";
    EXPECT_FALSE(Exists(Shortcut())) << "the shortcut is gone";
    EXPECT_TRUE(UninstallEntries().empty()) << "the uninstall entry is gone";
    EXPECT_TRUE(InstalledProducts().empty());
    HKEY setup = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tarvel Setup", 0, KEY_READ, &setup),
              ERROR_SUCCESS)
        << "the installer's own key is gone";
    if (setup) RegCloseKey(setup);
    for (HKEY kept : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        EXPECT_EQ(Hex(RegistryState(kept)), Hex(stored))
            << "the player's key stays as it was below "
            << (kept == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER");
    EXPECT_EQ(Hex(RecoveryBytes()), Hex(stored)) << "the recovery file stays";
    TBytes kept;
    EXPECT_TRUE(ReadFileBytes(setAside, kept) && kept == damaged) << "the set-aside file stays";

    ASSERT_EQ(Install(Package), 0);
    TGame again(InstalledProgram());
    ASSERT_NE(again.Window, nullptr);
    EXPECT_EQ(CreditIn(RecoveryBytes()), 10) << "installed again, the game finds the credit";
    EXPECT_EQ(again.Close(), 0u);
}

// The commands that "Install on Windows" gives to remove the state as well, as a command
// prompt runs them: every file of the state goes, and nothing else.
TEST_F(Installer, TheReadmesCommandsRemoveTheStateAsWell) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    ASSERT_TRUE(PlayACoin());
    const TBytes stored = RegistryState(StateRoot());
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) SeedRegistry(stored, root);
    const std::wstring temp = RecoveryFile().substr(0, RecoveryFile().rfind(L'\\') + 1);
    const std::vector<std::wstring> state{L"Tarvel.$$$", L"Tarvel.$$$.damaged-1", L"Tarvel-2.$$$",
                                          L"Tarvel-2.$$$.damaged-1"};
    const std::vector<std::wstring> others{L"Tarvel.txt", L"Other.$$$"};
    for (const auto* names : {&state, &others})
        for (const std::wstring& name : *names)
            ASSERT_TRUE(WriteFileBytes(temp + name, stored)) << Narrow(temp + name);
    // The history's folder, with a file set aside in it, and a file beside it, not the game's.
    wchar_t local[MAX_PATH] = {};
    ASSERT_GT(ExpandEnvironmentStringsW(L"%LOCALAPPDATA%\\", local, MAX_PATH), 0u);
    const std::wstring historyFolder = std::wstring(local) + L"Tarvel";
    CreateDirectoryW(historyFolder.c_str(), nullptr);
    for (const wchar_t* name : {L"\\History.dat", L"\\History.dat.damaged-1"})
        ASSERT_TRUE(WriteFileBytes(historyFolder + name, stored)) << Narrow(historyFolder + name);
    const std::wstring besideHistory = std::wstring(local) + L"Tarvel.txt";
    ASSERT_TRUE(WriteFileBytes(besideHistory, stored));
    ASSERT_EQ(UninstallEntries().size(), 1u);
    ASSERT_EQ(Uninstall(UninstallEntries()[0].ProductCode), 0);

    for (const wchar_t* command :
         {L"reg delete HKCU\\Software\\Tarvel /f", L"reg delete HKLM\\Software\\Tarvel /f",
          L"cmd /c del \"%TMP%\\Tarvel*.$$$*\"", L"cmd /c rmdir /s /q \"%LOCALAPPDATA%\\Tarvel\""})
        EXPECT_EQ(RunCommand(command), 0) << Narrow(command);
    EXPECT_EQ(StateRoot(), nullptr) << "no key holds a state";
    for (const std::wstring& name : state) EXPECT_FALSE(Exists(temp + name)) << Narrow(name);
    EXPECT_FALSE(Exists(historyFolder)) << "the history goes with its folder";
    EXPECT_TRUE(Exists(besideHistory)) << "what lies beside it stays";
    DeleteFileW(besideHistory.c_str());
    for (const std::wstring& name : others) {
        EXPECT_TRUE(Exists(temp + name)) << Narrow(name) << " is not the game's";
        DeleteFileW((temp + name).c_str());
    }

    ASSERT_EQ(Install(Package), 0);
    TGame fresh(InstalledProgram());
    ASSERT_NE(fresh.Window, nullptr);
    EXPECT_EQ(CreditIn(RecoveryBytes()), 0) << "the game starts afresh";
    EXPECT_EQ(fresh.Close(), 0u);
}

// The older version is still running when the newer is installed over it: it is closed first,
// and the newer program replaces it.
TEST_F(Installer, AnUpgradeFromALowerVersionWhileItRunsLeavesOneInstalledCopy) {
    ASSERT_NE(OlderVersion, Version);
    ASSERT_EQ(Install(OlderPackage), 0) << Narrow(OlderPackage);
    ASSERT_EQ(FileVersion(InstalledProgram()), OlderVersion) << "the older package installed";
    TGame older(InstalledProgram());
    ASSERT_NE(older.Window, nullptr);
    ASSERT_TRUE(older.Press(L"10 руб."));

    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(older.Ended(0, code)) << "the older game was closed";
    EXPECT_EQ(code, 0u) << "as its own close does, not ended by force";
    const std::vector<TUninstallEntry> entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u) << "one entry in the list of installed programs";
    EXPECT_EQ(entries[0].Version, Version);
    EXPECT_EQ(InstalledProducts().size(), 1u);
    EXPECT_EQ(FileVersion(InstalledProgram()), Version) << "the newer program replaced the older";
    EXPECT_EQ(ShortcutsToTheGame(), 1);

    TGame upgraded(InstalledProgram());
    ASSERT_NE(upgraded.Window, nullptr);
    EXPECT_EQ(CreditIn(RecoveryBytes()), 10) << "the upgraded game finds the older one's credit";
    EXPECT_EQ(upgraded.Close(), 0u);
}

TEST_F(Installer, AnOlderPackageOverANewerOneIsRefusedAndChangesNothing) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    EXPECT_NE(Install(OlderPackage), 0) << "a downgrade is refused";
    const std::vector<TUninstallEntry> entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Version, Version);
    EXPECT_EQ(FileVersion(InstalledProgram()), Version);
    EXPECT_EQ(ShortcutsToTheGame(), 1);
}
// The game keeps running while the player removes it: the uninstall closes it as its title
// bar's button does (the state stored, as at any normal end) and removes everything; no file
// stays behind without an entry that could remove it.
TEST_F(Installer, AnUninstallWhileTheGameRunsClosesItFirstAndLeavesNothingBehind) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    TGame game(InstalledProgram());
    ASSERT_NE(game.Window, nullptr);
    ASSERT_TRUE(game.Press(L"10 руб."));
    const std::vector<TUninstallEntry> entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u);

    ASSERT_EQ(Uninstall(entries[0].ProductCode), 0);
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(game.Ended(0, code)) << "the game was closed";
    EXPECT_EQ(code, 0u) << "as its own close does, not ended by force";
    EXPECT_FALSE(Exists(InstallFolder())) << "no file stays behind";
    EXPECT_TRUE(UninstallEntries().empty());
    EXPECT_TRUE(InstalledProducts().empty());
    const HKEY root = StateRoot();
    ASSERT_NE(root, nullptr) << "the game stored its state at its end";
    EXPECT_EQ(CreditIn(RegistryState(root)), 10);
}

// A game that will not close (hung: its thread stopped) is ended once its time is up, and the
// uninstall goes on; the kill costs the player nothing, since the recovery file holds every
// change.
TEST_F(Installer, AGameThatWillNotCloseIsEndedAndTheUninstallStillFinishes) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    TGame game(InstalledProgram());
    ASSERT_NE(game.Window, nullptr);
    ASSERT_TRUE(game.Press(L"10 руб."));
    ASSERT_NE(SuspendThread(game.Process.hThread), static_cast<DWORD>(-1));
    const std::vector<TUninstallEntry> entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u);

    ASSERT_EQ(Uninstall(entries[0].ProductCode, L"GAMECLOSEWAIT=1000"), 0);
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(game.Ended(0, code)) << "the game was ended";
    EXPECT_NE(code, 0u) << "by force: it could not close";
    EXPECT_FALSE(Exists(InstallFolder())) << "no file stays behind";
    EXPECT_TRUE(UninstallEntries().empty());
    EXPECT_EQ(CreditIn(RecoveryBytes()), 10) << "the recovery file keeps the coin";

    ASSERT_EQ(Install(Package), 0);
    TGame again(InstalledProgram());
    ASSERT_NE(again.Window, nullptr);
    EXPECT_EQ(CreditIn(RecoveryBytes()), 10) << "installed again, the game finds the credit";
    EXPECT_EQ(again.Close(), 0u);
}

} // namespace
