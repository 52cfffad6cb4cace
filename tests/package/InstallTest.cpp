// The installer as a player meets it: installed without a question, started from where it put
// the game, upgraded, and removed again while the money stays. Its closing of a running game
// is in CloseGameTest.cpp.
#include "Packages.h"

#include <msi.h>
#include <msiquery.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/base/Text.h"
#include "platform/win32/base/UserHandles.h"
#include "win32/Pixels.h"

namespace {
std::wstring CompanyName(const std::wstring& file) {
    const std::vector<BYTE> block = VersionBlock(file);
    void* value = nullptr;
    UINT length = 0;
    if (block.empty() ||
        !VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\CompanyName", &value, &length))
        return L"(none)";
    return static_cast<const wchar_t*>(value);
}

// The icon at `index` in an icon file or a program, drawn at 32 x 32 over white.
TPixels FileIcon(const std::wstring& file, int index) {
    HICON icon = nullptr;
    if (ExtractIconExW(file.c_str(), index, &icon, nullptr, 1) != 1) return {};
    const TIconHandle owned(icon);
    return IconPixels(owned.Get());
}

// The icon a shortcut shows: its own icon file, or else its target's first icon.
TPixels ShortcutIcon(const TShellLink& shortcut) {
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
    const TIconHandle icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 32, 32, 0)));
    return IconPixels(icon.Get());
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

    const TShellLink shortcut = ReadShortcut(Shortcut());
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

TEST_F(Installer, AnOlderPackageOverANewerOneIsRefusedAndChangesNothing) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    EXPECT_NE(Install(OlderPackage), 0) << "a downgrade is refused";
    const std::vector<TUninstallEntry> entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Version, Version);
    EXPECT_EQ(FileVersion(InstalledProgram()), Version);
    EXPECT_EQ(ShortcutsTo(InstalledProgram()), 1);
}

} // namespace
