#pragma once
// The built program run as a player meets it, in a process of its own: started, clicked
// through window messages, killed or closed. Also what it keeps: the recovery file and the
// registry key, read and seeded as raw bytes. These tests use the machine's real key and
// temporary folder, which only ever belong to a throw-away test prefix.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Waiting.h"
#include "platform/win32/base/KernelHandles.h"
#include "record/Blocks.h"
#include "store/Storage.h"

class TGameWindow;

extern const wchar_t GameKey[]; // below HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER

std::wstring ProgramFile();    // the built Tarvel.exe
std::wstring RecoveryFile();   // %TMP%\Tarvel.$$$
std::wstring HistoryFile();    // %LOCALAPPDATA%\Tarvel\History.dat
std::wstring StatisticsFile(); // %LOCALAPPDATA%\Tarvel\Statistics.dat

bool ReadFileBytes(const std::wstring& path, TBytes& bytes); // at most 200 bytes
TBytes WholeFile(const std::wstring& path);                  // empty when there is none
bool WriteFileBytes(const std::wstring& path, const TBytes& bytes);

TBytes RegistryValue(const wchar_t* name, HKEY root = HKEY_LOCAL_MACHINE);
// Writes "Data1" and "Data2" from the 96 stored bytes, creating the key.
void SeedRegistry(const TBytes& stored, HKEY root = HKEY_LOCAL_MACHINE);
// The key's "Data1" and "Data2" one after the other, as the recovery file holds them.
TBytes RegistryState(HKEY root = HKEY_LOCAL_MACHINE);
// Removes the game's key below both roots, its recovery file, its history, its statistics and
// what was set aside.
void ClearStoredState();
// Makes HKEY_LOCAL_MACHINE's key readable only, as it is for a standard user, or (false)
// writable again. False when the key's rights could not be changed.
bool RefuseMachineKeyWrites(bool refuse);

TBytes RecoveryBytes(); // empty when there is no file
// Waits until the recovery file holds a whole state other than `before`: that state, or empty
// when none came.
TBytes NextRecoveryState(const TBytes& before);
// Stored bytes as hex, Data1 | Data2, so that a failure shows every byte of both sides.
std::string Hex(const TBytes& bytes);
// The program path a "Tarvel" value holds, UTF-16 with its terminating zero.
std::string PathIn(const TBytes& value);

// A screen reader in a process of its own (AccessClient.cpp), told what to do by `arguments`:
// its process, or an invalid handle when it did not start.
TKernelHandle StartReader(const std::wstring& arguments);

TBytes Stored(const TMachineState& state);
TMachineState Loaded(const TBytes& stored);
int32_t CreditIn(const TBytes& stored); // -1 when too short

// What the game's own rules, on the headless host, make of a stored state when started
// from it as a recovery file and given `play`: the recovery file afterwards.
TBytes ExpectedAfter(const TBytes& stored, const std::function<void(TGameWindow&)>& play);

// Asks for the build of the game whose first spin holds at its first pause until the test lets
// it go (HeldGame.cpp).
struct THeldFirstSpin {};
constexpr THeldFirstSpin HeldFirstSpin{};

// One run of the game in a process of its own; ended (killed) at the latest by the destructor.
class TGame {
public:
    // With `waitForWindow`, returns once the main window is shown (start-up done).
    explicit TGame(bool waitForWindow = true);
    // The same for the program at `program`, such as an installed copy.
    explicit TGame(const std::wstring& program, bool waitForWindow = true);
    // The held build, for a test that acts while the reels turn: its first spin stops at its
    // first pause, with its outcome stored, its history written and its first frame drawn, and
    // answers what is sent to it there until ReleaseSpin().
    explicit TGame(THeldFirstSpin, bool waitForWindow = true);
    ~TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // Waits for the main window to be shown; false when the game ended first or hung.
    bool WaitForWindow();
    // The child window with this caption, among the visible ones or among all; or nullptr.
    HWND Child(const std::wstring& caption, bool visibleOnly) const;
    // The visible button with this caption, or nullptr.
    HWND Button(const std::wstring& caption) const { return Child(caption, true); }
    bool Shows(const std::wstring& caption) const { return Button(caption) != nullptr; }
    // Presses the button as a click would and waits until its handler has finished.
    bool Press(const std::wstring& caption);
    // Puts the press in the queue and returns at once: the handler runs meanwhile.
    bool PressLater(const std::wstring& caption);
    // Sends the window the click of the button with this caption, shown or hidden, as an
    // automation tool or a macro recorder does (WM_COMMAND, BN_CLICKED); true once answered.
    bool SendClick(const std::wstring& caption);
    // A click of the left mouse button at a point of the window's client area; returns once
    // the click has been handled.
    bool ClickAt(int x, int y);
    // True once the window has answered a message sent now. Posted messages may still wait:
    // a sent one goes before them. A spin answers too, between two of its steps, since it
    // looks for a press that would cut it short.
    bool Idle(DWORD timeout = HangBound) const;
    // Presses START and returns what the game stored at the press, the charged bet and the
    // spin's outcome, once it is there (and, with the held build, once the spin holds); empty
    // when no whole state came.
    TBytes StartSpin();
    // True once the held first spin holds; false when the game ended first, or hung.
    bool SpinHeld() const;
    // Lets the held spin turn on to its end.
    void ReleaseSpin() const;
    // Returns once the reels stand, as a screen reader learns it: the window stops being busy.
    // Or once the game shows a box. False when the game did not answer.
    bool SpinOver() const;
    // A screen reader in another process does the default action of the item named so, for
    // each name in turn: what each call answered (hexadecimal) and the name, or why there was
    // no answer.
    std::vector<std::string> ReaderPresses(const std::vector<std::wstring>& names) const;
    // The error box the game shows, once it has appeared; nullptr when none came.
    HWND ErrorBox();
    // A message box of the game's shown now, or nullptr; does not wait.
    HWND BoxShown() const;
    // The text of an error box the game shows, which is then closed as its OK button
    // would, returning once the handler that showed it is done; empty when none appeared.
    std::wstring DismissErrorBox();
    void Kill();
    // True when the process ended within `timeout` ms; its exit code goes to `code`.
    bool Ended(DWORD timeout, DWORD& code);
    // Where the process stands, for a failure's message: not started, running, or ended
    // with its exit code.
    std::string Standing() const;
    // Closes the window as the title bar's button does and waits for the program to end.
    DWORD Close();

    BOOL Started = FALSE;
    PROCESS_INFORMATION Process{};
    HWND Window = nullptr;

private:
    void Start(const std::wstring& command, bool waitForWindow);
    TKernelHandle Held, Release; // the held build's two events
};

// Tests of the built program. They clear the game's keys and recovery file: never in a
// prefix someone plays in.
class ProgramRun : public testing::Test {
protected:
    void SetUp() override {
        if (!getenv("TARVEL_SCRATCH_PREFIX")) GTEST_SKIP() << "runs only in a throw-away prefix";
        ClearStoredState();
    }
    void TearDown() override { ClearStoredState(); }
};
