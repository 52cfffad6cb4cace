// The installer and a game that runs from the folder it removes or replaces: the game is asked
// to close first, however short the wait it is given; it is recognised however its path was
// spelt when it was started; and the folder is the one its install recorded.
#include "Packages.h"

#include <ostream>
#include <string>

#include "common/GameCloseWait.h"
#include "platform/win32/Text.h"

namespace {
std::wstring WithWait(const wchar_t* wait) {
    return std::wstring(L"GAMECLOSEWAIT=") + wait;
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
    EXPECT_EQ(ShortcutsTo(InstalledProgram()), 1);

    TGame upgraded(InstalledProgram());
    ASSERT_NE(upgraded.Window, nullptr);
    EXPECT_EQ(CreditIn(RecoveryBytes()), 10) << "the upgraded game finds the older one's credit";
    EXPECT_EQ(upgraded.Close(), 0u);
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

// However short the wait, the game is asked to close first and let close: a game that answers
// is not ended before it could store its state as any normal end does.
using ATinyWait = InstallerWith<const wchar_t*>;

TEST_P(ATinyWait, StillLetsTheGameCloseItselfFirst) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    TGame game(InstalledProgram());
    ASSERT_NE(game.Window, nullptr);
    ASSERT_TRUE(game.Press(L"10 руб."));

    ASSERT_EQ(Uninstall(InstalledProducts().at(0), WithWait(GetParam())), 0);
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(game.Ended(0, code)) << "the game was closed";
    EXPECT_EQ(code, 0u) << "it closed itself when asked, not ended by force first";
    const HKEY root = StateRoot();
    ASSERT_NE(root, nullptr) << "the game stored its state at its end";
    EXPECT_EQ(CreditIn(RegistryState(root)), 10);
    EXPECT_FALSE(Exists(InstallFolder())) << "no file stays behind";
}

INSTANTIATE_TEST_SUITE_P(GameCloseWait, ATinyWait, testing::Values(L"0", L"1"));

// A wait that is not a sane whole number of milliseconds is the default one: neither read as
// weeks (a negative number taken as unsigned) nor as nothing (a unit after the digits).
using ABadWait = InstallerWith<const wchar_t*>;

TEST_P(ABadWait, GivesAGameThatWillNotCloseTheDefaultWait) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    TGame game(InstalledProgram());
    ASSERT_NE(game.Window, nullptr);
    ASSERT_TRUE(game.Press(L"10 руб."));
    ASSERT_NE(SuspendThread(game.Process.hThread), static_cast<DWORD>(-1));

    const ULONGLONG start = GetTickCount64();
    ASSERT_EQ(Uninstall(InstalledProducts().at(0), WithWait(GetParam())), 0)
        << "the uninstall finishes";
    const ULONGLONG took = GetTickCount64() - start;
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(game.Ended(0, code)) << "the game was ended";
    EXPECT_NE(code, 0u) << "by force: it could not close";
    EXPECT_GE(took, DefaultGameCloseWait) << "not before the default wait was over";
    EXPECT_FALSE(Exists(InstallFolder())) << "no file stays behind";
    EXPECT_EQ(CreditIn(RecoveryBytes()), 10) << "the recovery file keeps the coin";
}

INSTANTIATE_TEST_SUITE_P(GameCloseWait, ABadWait, testing::Values(L"-1", L"20s"));

// A game that shows a message at its start (here: its recovery file is damaged, and set aside)
// has no main window shown yet. It still answers, so it is asked: the message is closed as its
// title bar's button would, the start goes on, and the game closes as its own close does.
TEST_F(Installer, AGameShowingAMessageAtItsStartIsClosedToo) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    ASSERT_TRUE(WriteFileBytes(RecoveryFile(), TBytes(96, 0x5A)));
    TGame game(InstalledProgram(), false);
    ASSERT_NE(game.ErrorBox(), nullptr) << "the damaged file is reported";

    ASSERT_EQ(Uninstall(InstalledProducts().at(0)), 0);
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(game.Ended(0, code)) << "the game was closed";
    EXPECT_EQ(code, 0u) << "as its own close does, not ended by force";
    EXPECT_FALSE(Exists(InstallFolder())) << "no file stays behind";
}

// A folder other than the one a fresh install chooses, with a name too long for the 8.3 form:
// it has a short name of its own.
std::wstring OtherFolder() {
    return KnownFolder(FOLDERID_LocalAppData) + L"\\Tarvel Slot Machine";
}
std::wstring OtherProgram() {
    return OtherFolder() + L"\\Tarvel.exe";
}
std::wstring IntoOtherFolder() {
    return L"\"INSTALLDIR=" + OtherFolder() + L"\"";
}

// The running game is the installed file, however the path it was started through spells it.
struct TSpelling {
    const char* Name;
    std::wstring (*Spell)(const std::wstring& path);
};

void PrintTo(const TSpelling& spelling, std::ostream* out) {
    *out << spelling.Name;
}

std::wstring AsInstalled(const std::wstring& path) {
    return path;
}
std::wstring ShortPath(const std::wstring& path) {
    wchar_t shortPath[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    return length > 0 && length < MAX_PATH ? shortPath : L"";
}
std::wstring InCapitals(const std::wstring& path) {
    std::wstring capitals = path;
    CharUpperBuffW(capitals.data(), static_cast<DWORD>(capitals.size()));
    return capitals;
}
// The same file through Wine's drive for the whole Unix file system: as a drive that another
// name leads to (subst, a share of the machine's own disk) spells it on Windows.
std::wstring ThroughAnotherDrive(const std::wstring& path) {
    std::wstring prefix = Env(L"WINEPREFIX");
    if (prefix.empty() || path.compare(0, 3, L"C:\\") != 0) return L"";
    for (wchar_t& c : prefix)
        if (c == L'/') c = L'\\';
    return L"Z:" + prefix + L"\\drive_c" + path.substr(2);
}

using AnUninstallFromTheRecordedFolder = InstallerWith<TSpelling>;

// Installed elsewhere than a fresh install would go, and started through another spelling of
// its path: the uninstall finds the folder its install recorded, closes the game there and
// removes it.
TEST_P(AnUninstallFromTheRecordedFolder, ClosesTheGameStartedThroughAnySpellingOfItsPath) {
    ASSERT_EQ(Install(Package, IntoOtherFolder()), 0) << Narrow(Package);
    ASSERT_TRUE(Exists(OtherProgram())) << Narrow(OtherProgram());
    const std::wstring spelt = GetParam().Spell(OtherProgram());
    ASSERT_TRUE(Exists(spelt)) << Narrow(spelt);
    if (GetParam().Spell != AsInstalled) {
        ASSERT_NE(spelt, OtherProgram()) << "a spelling of its own";
    }
    TGame game(spelt);
    ASSERT_NE(game.Window, nullptr) << Narrow(spelt);
    ASSERT_TRUE(game.Press(L"10 руб."));

    ASSERT_EQ(Uninstall(InstalledProducts().at(0)), 0);
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(game.Ended(0, code)) << "the game started as " << Narrow(spelt) << " was closed";
    EXPECT_EQ(code, 0u) << "as its own close does";
    EXPECT_FALSE(Exists(OtherFolder())) << "no file stays behind";
    EXPECT_TRUE(UninstallEntries().empty());
    const HKEY root = StateRoot();
    ASSERT_NE(root, nullptr) << "the game stored its state at its end";
    EXPECT_EQ(CreditIn(RegistryState(root)), 10);
}

const TSpelling Spellings[] = {
    {"AsInstalled", AsInstalled},
    {"ShortPath", ShortPath},
    {"InCapitals", InCapitals},
    {"ThroughAnotherDrive", ThroughAnotherDrive},
};

INSTANTIATE_TEST_SUITE_P(StartedAs, AnUninstallFromTheRecordedFolder, testing::ValuesIn(Spellings),
                         [](const testing::TestParamInfo<TSpelling>& spelling) {
                             return std::string(spelling.param.Name);
                         });

// An upgrade goes where the older copy is, and closes it there: one installed copy, in the
// folder the first install was given.
TEST_F(Installer, AnUpgradeReplacesTheOlderCopyInTheFolderItsInstallRecorded) {
    ASSERT_EQ(Install(OlderPackage, IntoOtherFolder()), 0) << Narrow(OlderPackage);
    ASSERT_EQ(FileVersion(OtherProgram()), OlderVersion) << "the older package installed";
    TGame older(OtherProgram());
    ASSERT_NE(older.Window, nullptr);
    ASSERT_TRUE(older.Press(L"10 руб."));

    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(older.Ended(0, code)) << "the older game was closed";
    EXPECT_EQ(code, 0u) << "as its own close does, not ended by force";
    EXPECT_EQ(FileVersion(OtherProgram()), Version) << "the newer program replaced the older";
    EXPECT_FALSE(Exists(InstallFolder())) << "no second copy where a fresh install goes";
    ASSERT_EQ(UninstallEntries().size(), 1u);
    EXPECT_EQ(UninstallEntries()[0].Version, Version);
    EXPECT_EQ(ShortcutsTo(OtherProgram()), 1);

    ASSERT_EQ(Uninstall(InstalledProducts().at(0)), 0);
    EXPECT_FALSE(Exists(OtherFolder())) << "and its uninstall removes it from there";
}

// A copy of the program somewhere else, such as an unpacked zip, is another file: it is left
// running, however alike the two are.
TEST_F(Installer, AnUninstallLeavesACopyElsewhereRunning) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    const std::wstring folder = KnownFolder(FOLDERID_LocalAppData) + L"\\Tarvel copy";
    const std::wstring copy = folder + L"\\Tarvel.exe";
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(InstalledProgram().c_str(), copy.c_str(), FALSE)) << Narrow(copy);
    {
        TGame game(copy);
        ASSERT_NE(game.Window, nullptr);

        ASSERT_EQ(Uninstall(InstalledProducts().at(0)), 0);
        DWORD code = STILL_ACTIVE;
        EXPECT_FALSE(game.Ended(0, code)) << "the copy was ended with code " << code;
        EXPECT_FALSE(Exists(InstallFolder())) << "the installed copy is gone";
        EXPECT_EQ(game.Close(), 0u);
    }
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(folder.c_str());
}

} // namespace
