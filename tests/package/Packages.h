#pragma once
// What the package tests share: the installer run as msiexec runs it, what it leaves (the
// folder, the Start menu's shortcut, the uninstall entry) and the test fixture, which installs
// and removes packages in a throw-away prefix. scripts/package-test.sh builds the packages and
// names them in TARVEL_PACKAGE (this version) and TARVEL_OLDER_PACKAGE, whose version is
// TARVEL_OLDER_VERSION.
#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "win32/GameProcess.h"

inline constexpr wchar_t Version[] = L"" TARVEL_VERSION; // the project's, as this test was built

std::wstring Env(const wchar_t* name);
std::wstring KnownFolder(REFKNOWNFOLDERID id);
std::wstring InstallFolder();    // where a fresh install puts the game
std::wstring InstalledProgram(); // the game's program there
std::wstring StartMenuFolder();
std::wstring Shortcut();
bool Exists(const std::wstring& path);
// Paths compared as Windows does: in any case, a folder with or without its final backslash.
bool SamePath(std::wstring a, std::wstring b);

// Runs a command line to its end: its exit code, or -1 when it did not start or end.
long RunCommand(std::wstring command);
// msiexec without any window, as an administrator's script or a silent install runs it.
// `properties` such as GAMECLOSEWAIT=1000, as a command line gives them.
long Install(const std::wstring& package, const std::wstring& properties = L"");
long Uninstall(const std::wstring& productCode, const std::wstring& properties = L"");
// The product codes installed under the game's upgrade code.
std::vector<std::wstring> InstalledProducts();
void UninstallEverything();

// What "Apps" or "Programs and Features" lists: an entry below the Uninstall key of either
// root (a per-user product may be listed under the machine's key, as Wine does).
struct TUninstallEntry {
    std::wstring ProductCode, Name, Version, Publisher, Icon;
    long long Size = -1, NoModify = -1, NoRepair = -1; // kilobytes; 1 when not offered
};

std::vector<TUninstallEntry> UninstallEntries();

std::vector<BYTE> VersionBlock(const std::wstring& file);
// "1.0.0" for a program whose version resource says 1.0.0.0.
std::wstring FileVersion(const std::wstring& file);

struct TShellLink {
    bool Read = false;
    std::wstring Target, WorkingFolder, IconFile;
    int IconIndex = 0;
};

TShellLink ReadShortcut(const std::wstring& file);
// The .lnk files in the Start menu's programs folder that start `program`.
int ShortcutsTo(const std::wstring& program);

// The root below which the game keeps its key, or nullptr when neither holds a state.
HKEY StateRoot();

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

// The same, for a table of cases.
template <typename T>
class InstallerWith : public Installer, public testing::WithParamInterface<T> {};
