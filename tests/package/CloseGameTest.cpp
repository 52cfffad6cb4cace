// The installer and a game that runs from the folder it removes or replaces: the game is asked
// to close first, however short the wait it is given, and ended only when it will not; it is
// recognised however its path was spelt when it was started; and the folder is the one its
// install recorded.
#include "Packages.h"

#include <ostream>
#include <string>

#include "common/GameCloseWait.h"
#include "platform/win32/base/Text.h"

namespace {
// A folder other than the one a fresh install chooses, with a name too long for the 8.3 form:
// it has a short name of its own.
std::wstring OtherFolder() {
    return KnownFolder(FOLDERID_LocalAppData) + L"\\Tarvel Slot Machine";
}

// Where the game was installed: where a fresh install goes, or into another folder.
struct TPlace {
    bool Other;
    std::wstring Folder() const { return Other ? OtherFolder() : InstallFolder(); }
    std::wstring Program() const { return Folder() + L"\\Tarvel.exe"; }
    std::wstring InstallProperties() const {
        return Other ? L"\"INSTALLDIR=" + OtherFolder() + L"\"" : L"";
    }
    std::wstring Elsewhere() const { return TPlace{!Other}.Folder(); }
};

void PrintTo(const TPlace& place, std::ostream* out) {
    *out << (place.Other ? "in another folder" : "where a fresh install goes");
}

std::wstring WithWait(const wchar_t* wait) {
    return wait ? std::wstring(L"GAMECLOSEWAIT=") + wait : L"";
}

// Spellings of a path that lead to the same file.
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
// Through Wine's drive for the whole Unix file system: as a drive that another name leads to
// (subst, a share of the machine's own disk) spells it on Windows.
std::wstring ThroughAnotherDrive(const std::wstring& path) {
    std::wstring prefix = Env(L"WINEPREFIX");
    if (prefix.empty() || path.compare(0, 3, L"C:\\") != 0) return L"";
    for (wchar_t& c : prefix)
        if (c == L'/') c = L'\\';
    return L"Z:" + prefix + L"\\drive_c" + path.substr(2);
}

// The game running while the player removes it: installed where, started through which
// spelling of its program's path, and given which GAMECLOSEWAIT (none: the default).
struct TRunningGame {
    const char* Name;
    TPlace Place;
    std::wstring (*Spell)(const std::wstring& program);
    const wchar_t* Wait;
};

void PrintTo(const TRunningGame& game, std::ostream* out) {
    *out << game.Name;
}

using AnUninstallWhileTheGameRuns = InstallerWith<TRunningGame>;

// The uninstall finds the folder its install recorded and the game started from there, closes
// it as its title bar's button does (the state stored, as at any normal end) and removes
// everything; no file stays behind without an entry that could remove it. However short the
// wait, the game is asked first and let close: one that answers is not ended before it could.
TEST_P(AnUninstallWhileTheGameRuns, ClosesItFirstAndLeavesNothingBehind) {
    const TPlace place = GetParam().Place;
    ASSERT_EQ(Install(Package, place.InstallProperties()), 0) << Narrow(Package);
    ASSERT_TRUE(Exists(place.Program())) << Narrow(place.Program());
    const std::wstring spelt = GetParam().Spell(place.Program());
    ASSERT_TRUE(Exists(spelt)) << Narrow(spelt);
    if (GetParam().Spell != AsInstalled) {
        ASSERT_NE(spelt, place.Program()) << "a spelling of its own";
    }
    TGame game(spelt);
    ASSERT_NE(game.Window, nullptr) << Narrow(spelt);
    ASSERT_TRUE(game.Press(L"10 руб."));
    const std::vector<TUninstallEntry> entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u);

    ASSERT_EQ(Uninstall(entries[0].ProductCode, WithWait(GetParam().Wait)), 0);
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(game.Ended(0, code)) << "the game started as " << Narrow(spelt) << " was closed";
    EXPECT_EQ(code, 0u) << "as its own close does, not ended by force";
    EXPECT_FALSE(Exists(place.Folder())) << "no file stays behind";
    EXPECT_TRUE(UninstallEntries().empty());
    EXPECT_TRUE(InstalledProducts().empty());
    const HKEY root = StateRoot();
    ASSERT_NE(root, nullptr) << "the game stored its state at its end";
    EXPECT_EQ(CreditIn(RegistryState(root)), 10);
}

const TRunningGame RunningGames[] = {
    {"AsInstalled", {false}, AsInstalled, nullptr},
    {"WithAWaitOf0", {false}, AsInstalled, L"0"},
    {"WithAWaitOf1", {false}, AsInstalled, L"1"},
    {"InAnotherFolder", {true}, AsInstalled, nullptr},
    {"InAnotherFolderThroughItsShortPath", {true}, ShortPath, nullptr},
    {"InAnotherFolderInCapitals", {true}, InCapitals, nullptr},
    {"InAnotherFolderThroughAnotherDrive", {true}, ThroughAnotherDrive, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Started, AnUninstallWhileTheGameRuns, testing::ValuesIn(RunningGames),
                         [](const testing::TestParamInfo<TRunningGame>& game) {
                             return std::string(game.param.Name);
                         });

// A GAMECLOSEWAIT, and the least time a game that will not close is then given.
struct THungWait {
    const wchar_t* Wait;
    uint32_t AtLeast;
};

void PrintTo(const THungWait& wait, std::ostream* out) {
    *out << "GAMECLOSEWAIT=" << Narrow(wait.Wait);
}

using AGameThatWillNotClose = InstallerWith<THungWait>;

// A game that will not close (hung: its thread stopped) is ended once its time is up, and the
// uninstall goes on; the kill costs the player nothing, since the recovery file holds every
// change. A wait that is not a sane whole number of milliseconds is the default one: neither
// read as weeks (a negative number taken as unsigned) nor as nothing (a unit after the digits).
TEST_P(AGameThatWillNotClose, IsEndedAndTheUninstallStillFinishes) {
    ASSERT_EQ(Install(Package), 0) << Narrow(Package);
    TGame game(InstalledProgram());
    ASSERT_NE(game.Window, nullptr);
    ASSERT_TRUE(game.Press(L"10 руб."));
    ASSERT_NE(SuspendThread(game.Process.hThread), static_cast<DWORD>(-1));
    const std::vector<TUninstallEntry> entries = UninstallEntries();
    ASSERT_EQ(entries.size(), 1u);

    const ULONGLONG start = GetTickCount64();
    ASSERT_EQ(Uninstall(entries[0].ProductCode, WithWait(GetParam().Wait)), 0);
    const ULONGLONG took = GetTickCount64() - start;
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(game.Ended(0, code)) << "the game was ended";
    EXPECT_NE(code, 0u) << "by force: it could not close";
    EXPECT_GE(took, GetParam().AtLeast) << "not before its wait was over";
    EXPECT_FALSE(Exists(InstallFolder())) << "no file stays behind";
    EXPECT_TRUE(UninstallEntries().empty());
    EXPECT_EQ(CreditIn(RecoveryBytes()), 10) << "the recovery file keeps the coin";

    ASSERT_EQ(Install(Package), 0);
    TGame again(InstalledProgram());
    ASSERT_NE(again.Window, nullptr);
    EXPECT_EQ(CreditIn(RecoveryBytes()), 10) << "installed again, the game finds the credit";
    EXPECT_EQ(again.Close(), 0u);
}

INSTANTIATE_TEST_SUITE_P(GameCloseWait, AGameThatWillNotClose,
                         testing::Values(THungWait{L"1000", 1000},
                                         THungWait{L"-1", DefaultGameCloseWait},
                                         THungWait{L"20s", DefaultGameCloseWait}));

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

using AnUpgradeFromALowerVersionWhileItRuns = InstallerWith<TPlace>;

// The older version is still running when the newer is installed over it: it is closed first,
// and the newer program replaces it where it is, in the folder the older's install was given.
TEST_P(AnUpgradeFromALowerVersionWhileItRuns, LeavesOneInstalledCopy) {
    const TPlace place = GetParam();
    ASSERT_NE(OlderVersion, Version);
    ASSERT_EQ(Install(OlderPackage, place.InstallProperties()), 0) << Narrow(OlderPackage);
    ASSERT_EQ(FileVersion(place.Program()), OlderVersion) << "the older package installed";
    TGame older(place.Program());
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
    EXPECT_EQ(FileVersion(place.Program()), Version) << "the newer program replaced the older";
    EXPECT_FALSE(Exists(place.Elsewhere())) << "no second copy in " << Narrow(place.Elsewhere());
    EXPECT_EQ(ShortcutsTo(place.Program()), 1);

    TGame upgraded(place.Program());
    ASSERT_NE(upgraded.Window, nullptr);
    EXPECT_EQ(CreditIn(RecoveryBytes()), 10) << "the upgraded game finds the older one's credit";
    EXPECT_EQ(upgraded.Close(), 0u);
}

INSTANTIATE_TEST_SUITE_P(InstalledWhere, AnUpgradeFromALowerVersionWhileItRuns,
                         testing::Values(TPlace{false}, TPlace{true}),
                         [](const testing::TestParamInfo<TPlace>& place) {
                             return std::string(place.param.Other ? "InAnotherFolder"
                                                                  : "WhereAFreshInstallGoes");
                         });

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
