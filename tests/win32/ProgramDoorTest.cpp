// The built program against another program on the same desktop: clicks sent to its window
// while it spins, screen readers asking at once, and a name squatted so that it cannot tell
// whether it runs alone.
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "machine/PayLines.h"
#include "platform/win32/access/Accessible.h"
#include "platform/win32/base/KernelHandles.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/storage/Environment.h"

namespace {
// Another program's presses while the reels turn, and what each press must be answered:
// every one is refused when it is made, and none waits to act after the spin.
struct TDuringSpin {
    const char* Name;
    std::vector<std::string> (*Act)(TGame& run); // a failure's text for each press not refused
};
void PrintTo(const TDuringSpin& c, std::ostream* out) {
    *out << c.Name;
}
const wchar_t* const Pressed[] = {
    L"Line 8", L"x6", L"START", L"Take Win", L"Double", L"500 \u0440\u0443\u0431.", L"Pay Out"};

// Sent to the window as an automation tool or a macro recorder does: shown buttons and
// hidden ones, each answered inside the held pause of the reels.
std::vector<std::string> SentClicks(TGame& run) {
    std::vector<std::string> failed;
    for (const wchar_t* caption : Pressed)
        if (!run.SendClick(caption)) failed.push_back(Narrow(caption) + " was not answered");
    return failed;
}

// A screen reader's default action, which comes through OLE rather than the window's queue,
// on the buttons it lists: the shown ones.
std::vector<std::string> ReaderPresses(TGame& run) {
    const std::vector<std::wstring> shown = {L"Line 8", L"x6", L"START", Pressed[5], L"Pay Out"};
    std::vector<std::string> failed;
    const std::vector<std::string> answers = run.ReaderPresses(shown);
    for (const std::string& answer : answers)
        if (answer.rfind("80020003\t", 0) != 0) // DISP_E_MEMBERNOTFOUND: refused
            failed.push_back(answer);
    if (answers.size() != shown.size()) failed.push_back("not every press was answered");
    return failed;
}

class PressedDuringASpin : public ProgramRun, public testing::WithParamInterface<TDuringSpin> {};
} // namespace

// Caught a spin that paid for a bet it never charged: "Line 8" and "x6" sent while the reels
// turned ran between two steps, and the win was worked out again from them at the end.
// Caught a reader's press during a spin that waited until the spin was over and then acted:
// START played a second, charged spin.
TEST_P(PressedDuringASpin, ChangesNothing) {
    const TDuringSpin& c = GetParam();
    TMachineState ready = FreshMachine(); // line 1 at x1: a bet of 1
    ready.Credit = 100;
    SeedRegistry(Stored(ready));
    TGame run(HeldFirstSpin);
    ASSERT_NE(run.Window, nullptr) << run.Standing();
    const TBytes atPress = run.StartSpin();
    ASSERT_EQ(atPress.size(), 96u) << "START stores the charged bet; " << run.Standing();
    for (const std::string& failure : c.Act(run)) ADD_FAILURE() << c.Name << ": " << failure;
    run.ReleaseSpin();
    ASSERT_TRUE(run.SpinOver());
    EXPECT_EQ(Hex(RecoveryBytes()), Hex(atPress)) << c.Name << " changed what was stored";
    const TMachineState played = Loaded(atPress);
    EXPECT_EQ(played.Credit, 99);
    EXPECT_EQ(played.Line, 1);
    EXPECT_EQ(played.Mul, 1);
    EXPECT_EQ(played.PendingWin, LineWin(played.Stops, 1)) << "line 1 at x1 is what was bet";
    EXPECT_EQ(run.Close(), 0u);
    EXPECT_EQ(Hex(RegistryState()), Hex(atPress)) << c.Name << ": a press acted after the spin";
}

INSTANTIATE_TEST_SUITE_P(ByAnotherProgram, PressedDuringASpin,
                         testing::Values(TDuringSpin{"SentClicks", SentClicks},
                                         TDuringSpin{"ReaderPresses", ReaderPresses}),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {
// How many children the game's client object says it has, asked by one reader alone.
long ChildCount(HWND window) {
    const TOleApartment apartment;
    IAccessible* client = nullptr;
    long count = -1;
    if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&client)))) {
        client->get_accChildCount(&count);
        client->Release();
    }
    return count;
}
} // namespace

// Caught two readers sharing one place in the list of children: asking at once, each got a
// short list (none to all but one of the children) in about half of its rounds, and so did
// one of two asking a freshly started game. Each request lists from a place of its own.
TEST_F(ProgramRun, TwoReadersAskingAtOnceEachListEveryChild) {
    TGame game;
    ASSERT_NE(game.Window, nullptr);
    constexpr int Rounds = 50;
    const std::wstring stem = L"Local\\TarvelReaders" + std::to_wstring(GetCurrentProcessId());
    const TKernelHandle go(CreateEventW(nullptr, TRUE, FALSE, (stem + L"Go").c_str()));
    struct TReader {
        std::wstring Ready, File;
        TKernelHandle ReadyEvent, Process;
    } readers[2];
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    for (int n = 0; n < 2; ++n) {
        TReader& reader = readers[n];
        reader.Ready = stem + L"Ready" + std::to_wstring(n);
        reader.File = std::wstring(temp) + L"reader-" + std::to_wstring(n) + L".txt";
        reader.ReadyEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, reader.Ready.c_str()));
        reader.Process = StartReader(
            L"lists " + std::to_wstring(reinterpret_cast<INT_PTR>(game.Window)) + L" \"" +
            reader.File + L"\" " + reader.Ready + L" " + stem + L"Go " + std::to_wstring(Rounds));
        ASSERT_TRUE(reader.Process.Valid()) << "reader " << n << ": " << GetLastError();
    }
    // Both ask from the first moment: neither starts until the other is ready too.
    for (TReader& reader : readers) {
        HANDLE either[] = {reader.ReadyEvent.Get(), reader.Process.Get()};
        ASSERT_EQ(WaitForMultipleObjects(2, either, FALSE, HangBound), WAIT_OBJECT_0)
            << "a reader ended or hung before it was ready";
    }
    SetEvent(go.Get());
    for (TReader& reader : readers) {
        ASSERT_EQ(WaitForSingleObject(reader.Process.Get(), HangBound), WAIT_OBJECT_0);
        DWORD code = 1;
        GetExitCodeProcess(reader.Process.Get(), &code);
        EXPECT_EQ(code, 0u) << "a reader's exit code";
    }
    const long count = ChildCount(game.Window);
    ASSERT_GT(count, 0);
    for (int n = 0; n < 2; ++n) {
        std::ifstream in(Narrow(readers[n].File));
        std::string line;
        int rounds = 0, whole = 0;
        std::string got;
        for (; std::getline(in, line); ++rounds) {
            whole += line == std::to_string(count);
            got += " " + line;
        }
        EXPECT_EQ(rounds, Rounds) << "reader " << n;
        EXPECT_EQ(whole, rounds) << "reader " << n << ": lists of" << got << " children, of "
                                 << count;
        DeleteFileW(readers[n].File.c_str());
    }
    EXPECT_EQ(game.Close(), 0u);
}

namespace {
// What another program may have put under the name that marks the running copy.
struct SquatCase {
    const char* Name;
    bool AsMutex; // a mutex as the game's own; otherwise an object of another kind
    const char* Told;
};
void PrintTo(const SquatCase& c, std::ostream* out) {
    *out << c.Name;
}
class SquattedName : public ProgramRun, public testing::WithParamInterface<SquatCase> {};
} // namespace

// Caught a game that, finding the name taken by something that was not the game, waited
// 30 s and ended without a word.
TEST_P(SquattedName, TheGameSaysWhyItDoesNotStartAndTouchesNothing) {
    const SquatCase& c = GetParam();
    const HANDLE squatter = c.AsMutex
                                ? CreateMutexW(nullptr, TRUE, L"Local\\Tarvel.RunningCopy")
                                : CreateEventW(nullptr, TRUE, FALSE, L"Local\\Tarvel.RunningCopy");
    ASSERT_NE(squatter, nullptr) << c.Name;
    TGame run(false);
    ASSERT_TRUE(run.Started);
    const std::string told = Narrow(run.DismissErrorBox());
    EXPECT_NE(told.find(c.Told), std::string::npos) << c.Name << ": " << told;
    EXPECT_NE(told.find("does not start"), std::string::npos) << c.Name << ": " << told;
    DWORD code = STILL_ACTIVE;
    EXPECT_TRUE(run.Ended(HangBound, code)) << c.Name;
    EXPECT_EQ(code, 0u) << c.Name;
    EXPECT_TRUE(RecoveryBytes().empty()) << c.Name << ": a recovery file was written";
    EXPECT_TRUE(RegistryValue(L"Data1").empty()) << c.Name << ": the key was written";
    CloseHandle(squatter);
}

INSTANTIATE_TEST_SUITE_P(Objects, SquattedName,
                         testing::Values(SquatCase{"Mutex", true, "another program holds it"},
                                         SquatCase{"Event", false, "taken by something else"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A second name of one of the player's files planted at the recovery file's name in a shared
// temporary folder: the game neither reads the file through it nor writes over it.
TEST_F(ProgramRun, ALinkPlantedAtTheRecoveryFileIsSetAsideAndItsFileUntouched) {
    TMachineState rich = FreshMachine();
    rich.Credit = 777; // what a game that read through the link would play
    const TBytes letter = Stored(rich);
    const std::wstring letterPath = RecoveryFile() + L".letter";
    ASSERT_TRUE(WriteFileBytes(letterPath, letter));
    ASSERT_TRUE(CreateHardLinkW(RecoveryFile().c_str(), letterPath.c_str(), nullptr))
        << GetLastError();
    {
        TGame run(false);
        ASSERT_TRUE(run.Started);
        const std::string told = Narrow(run.DismissErrorBox());
        EXPECT_NE(told.find("link"), std::string::npos) << told;
        EXPECT_NE(told.find(".damaged-1"), std::string::npos) << told;
        ASSERT_TRUE(run.WaitForWindow());
        ASSERT_TRUE(run.Press(L"10 руб."));
        EXPECT_EQ(CreditIn(RecoveryBytes()), 10) << "a fresh file of the game's own";
        EXPECT_EQ(run.Close(), 0u);
    }
    TBytes after;
    EXPECT_TRUE(ReadFileBytes(letterPath, after));
    EXPECT_EQ(Hex(after), Hex(letter)) << "the player's file was changed";
    DeleteFileW(letterPath.c_str());
}
