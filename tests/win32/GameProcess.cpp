/*
 * Starts the built game as a separate process and drives it from outside through window messages,
 * events and accessibility calls, while its stored state is read and written as raw bytes. The
 * path helpers lead to the files the game keeps; a 96-byte state lies whole in the recovery file
 * and split 36 + 60 over two registry values. A run goes from Start to WaitForWindow, which fills
 * in the Window handle that the clicking, searching and closing methods need. The waits that take
 * HangBound give up after it, so a stuck game fails a test instead of blocking it. ExpectedAfter
 * plays the same rules in memory, giving bytes to compare with what the real process stored.
 */
#include "GameProcess.h"

#include "Waiting.h"

#include <aclapi.h>
#include <oleacc.h>

#include <algorithm>

#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "platform/win32/access/Accessible.h"
#include "platform/win32/base/KernelHandles.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/storage/Environment.h"
#include "store/MemoryStorage.h"
#include "support/FixedRandom.h"

const wchar_t GameKey[] = L"Software\\Tarvel";

namespace {
const wchar_t GameCaption[] = L"Ormanti - v. 1.00";
const wchar_t GameClass[] = L"TarvelForm";
} // namespace

std::wstring ProgramFile() {
    // Two cuts at the last backslash: the first drops the test program's name, the second its
    // folder, so ...\win\tests\x.exe leads to ...\win\Tarvel.exe.
    std::wstring tests = Widen(ProgramPath()); // ...\build\win\tests\tarvel_win32_tests.exe
    tests.erase(tests.find_last_of(L'\\'));
    return tests.substr(0, tests.find_last_of(L'\\')) + L"\\Tarvel.exe";
}

std::wstring RecoveryFile() {
    wchar_t temp[MAX_PATH] = {};
    // The game is started with this process's environment, so both sides see the same TMP. When
    // TMP is not set, the zeroed buffer leaves an empty folder name.
    GetEnvironmentVariableW(L"TMP", temp, MAX_PATH);
    return std::wstring(temp) + L"\\Tarvel.$$$";
}

std::wstring HistoryFile() {
    wchar_t local[MAX_PATH] = {};
    GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
    return std::wstring(local) + L"\\Tarvel\\History.dat";
}

std::wstring StatisticsFile() {
    std::wstring path = HistoryFile();
    // 11 is the length of "History.dat". The search runs from the end, so a folder of that name
    // further up the path would stay as it is.
    return path.replace(path.rfind(L"History.dat"), 11, L"Statistics.dat");
}

// False leaves `bytes` untouched when the file cannot be opened. Sharing for writing lets the read
// succeed while the game has the file open to write.
bool ReadFileBytes(const std::wstring& path, TBytes& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Room for more than the 96 bytes of a state, so a file that is too long shows as such: one of
    // 100 bytes gives 100, not a cut 96.
    bytes.assign(200, 0);
    DWORD read = 0;
    const BOOL ok = ReadFile(file, bytes.data(), 200, &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return ok;
}

TBytes WholeFile(const std::wstring& path) {
    TBytes bytes;
    const TKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.Valid()) return bytes;
    uint8_t block[4096];
    DWORD read = 0;
    // At the end of a file ReadFile succeeds with nothing read, so the count has to be tested as
    // well as the result.
    while (ReadFile(file.Get(), block, sizeof block, &read, nullptr) && read > 0)
        bytes.insert(bytes.end(), block, block + read);
    return bytes;
}

// Replaces the whole file. It is opened without sharing, so this fails while another handle is
// open on it, and a partial write counts as failure too.
bool WriteFileBytes(const std::wstring& path, const TBytes& bytes) {
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

TBytes RegistryValue(const wchar_t* name, HKEY root) {
    DWORD size = 0;
    // The first call asks for the size alone. A missing key or value ends here with an empty
    // result.
    if (RegGetValueW(root, GameKey, name, RRF_RT_ANY, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return {};
    TBytes data(size);
    RegGetValueW(root, GameKey, name, RRF_RT_ANY, nullptr, data.data(), &size);
    // Cut to the size the second call reports, which may differ from the one asked for first.
    data.resize(size);
    return data;
}

// `stored` must hold at least 96 bytes: bytes 0 to 35 go to Data1 and 36 to 95 to Data2, with no
// check of its size.
void SeedRegistry(const TBytes& stored, HKEY root) {
    RegSetKeyValueW(root, GameKey, L"Data1", REG_BINARY, stored.data(), 36);
    RegSetKeyValueW(root, GameKey, L"Data2", REG_BINARY, stored.data() + 36, 60);
}

// A missing value adds nothing, so the result is then shorter than 96 bytes and equals no whole
// state.
TBytes RegistryState(HKEY root) {
    TBytes state = RegistryValue(L"Data1", root);
    const TBytes data2 = RegistryValue(L"Data2", root);
    state.insert(state.end(), data2.begin(), data2.end());
    return state;
}

void ClearStoredState() {
    // Comes before the deletions: a test may have left the machine key refusing them. Where there
    // is no key this returns false, which does no harm here.
    RefuseMachineKeyWrites(false);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, GameKey);
    RegDeleteTreeW(HKEY_CURRENT_USER, GameKey);
    for (const std::wstring& file : {RecoveryFile(), HistoryFile(), StatisticsFile()}) {
        DeleteFileW(file.c_str());
        for (int n = 1; n <= 3; ++n)
            DeleteFileW((file + L".damaged-" + std::to_wstring(n)).c_str());
    }
}

// The key must already exist. It is opened with just the rights needed to change its access list,
// which the refusing list still grants, so a later call with false can undo it.
bool RefuseMachineKeyWrites(bool refuse) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, GameKey, 0, WRITE_DAC | READ_CONTROL, &key) !=
        ERROR_SUCCESS)
        return false;
    // Everyone may read; writing values, making subkeys and deleting are denied. Changing the
    // rights stays allowed, so that the key can be opened up again and removed.
    EXPLICIT_ACCESSW entries[2] = {};
    BYTE everyone[SECURITY_MAX_SID_SIZE] = {};
    DWORD size = sizeof everyone;
    CreateWellKnownSid(WinWorldSid, nullptr, everyone, &size);
    for (EXPLICIT_ACCESSW& entry : entries) {
        entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        entry.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        // With TRUSTEE_IS_SID the name field carries a pointer to the SID, so `everyone` has to
        // outlive the call that builds the list.
        entry.Trustee.ptstrName = reinterpret_cast<LPWSTR>(everyone);
    }
    entries[0].grfAccessMode = GRANT_ACCESS;
    entries[0].grfAccessPermissions = refuse ? KEY_READ | WRITE_DAC : KEY_ALL_ACCESS;
    entries[1].grfAccessMode = DENY_ACCESS;
    entries[1].grfAccessPermissions = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | DELETE;
    // Deny entries go first in the list made, as Windows checks them.
    PACL acl = nullptr;
    // When opening up again only the first entry is used, and the deny entry is left out. No old
    // list is passed, so each call builds a new one and nothing piles up from earlier calls.
    bool done = SetEntriesInAclW(refuse ? 2 : 1, entries, nullptr, &acl) == ERROR_SUCCESS;
    // Protected, so that entries inherited from the parent key cannot add rights the list leaves
    // out.
    done = done && SetSecurityInfo(key, SE_REGISTRY_KEY,
                                   DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                   nullptr, nullptr, acl, nullptr) == ERROR_SUCCESS;
    if (acl) LocalFree(acl);
    RegCloseKey(key);
    return done;
}

TBytes RecoveryBytes() {
    TBytes bytes;
    ReadFileBytes(RecoveryFile(), bytes);
    return bytes;
}

// A file that is missing, half written or still equal to `before` does not end the wait. With an
// empty `before`, any whole state does.
TBytes NextRecoveryState(const TBytes& before) {
    TBytes now;
    // Looked at often: the state written at a spin's press is read while the reels turn.
    const bool changed = WaitUntil(
        [&] { return ReadFileBytes(RecoveryFile(), now) && now.size() == 96 && now != before; },
        nullptr, 2);
    // After a wait that failed, `now` may hold the old state or a partial one, so it is not handed
    // out.
    return changed ? now : TBytes{};
}

std::string Hex(const TBytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Byte 36 is the first of Data2. Each byte gives two digits, high half first: 0x4F becomes
        // "4f".
        if (i == 36) text += " | ";
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Joins byte pairs with the low byte first: 0x30 0x04 becomes 0x0430. An odd last byte is dropped,
// and without a terminating zero the whole text is kept.
std::string PathIn(const TBytes& value) {
    std::wstring text(value.size() / 2, L'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<wchar_t>(value[2 * i] | value[2 * i + 1] << 8);
    return Narrow(text.substr(0, text.find(L'\0')));
}

TBytes Stored(const TMachineState& state) {
    TStateBlocks blocks;
    SaveSnapshot(state, blocks);
    return blocks.Bytes();
}

TMachineState Loaded(const TBytes& stored) {
    TBytes record = stored;
    // Also cuts a longer record, so that FromBytes gets exactly Size bytes; its result is used
    // without a check.
    record.resize(TStateBlocks::Size); // the missing ones zero
    TMachineState state;
    LoadSnapshot(*TStateBlocks::FromBytes(record), state);
    return state;
}

int32_t CreditIn(const TBytes& stored) {
    if (stored.size() < 24) return -1;
    return Loaded(stored).Credit;
}

// The bytes are put under the recovery path before DoCreate runs, so start-up finds them as it
// would a file on disk. The real disk and registry stay out of it.
TBytes ExpectedAfter(const TBytes& stored, const std::function<void(TGameWindow&)>& play) {
    THeadlessHost host;
    TFixedRandom random; // a state with a pending win draws nothing at start-up
    TMemoryStorage storage;
    const std::string path = storage.Store.Recovery.Path();
    storage.Files.Files[path] = stored;
    TGameWindow form(host, random, storage.Store);
    form.DoCreate();
    play(form);
    return storage.Files.Files[path];
}

// ---- TGame --------------------------------------------------------------------------------

TGame::TGame(bool waitForWindow) : TGame(ProgramFile(), waitForWindow) {}

TGame::TGame(const std::wstring& program, bool waitForWindow) {
    // Quoted because the command line is the one place the program is named: a folder with a space
    // in it would otherwise split the path.
    Start(L"\"" + program + L"\"", waitForWindow);
}

TGame::TGame(THeldFirstSpin, bool waitForWindow) {
    // The same game built as Tarvel.exe in a folder of its own, so it keeps what the game keeps.
    std::wstring held = ProgramFile();
    // Turns ...\win\Tarvel.exe into ...\win\held\Tarvel.exe.
    held.insert(held.find_last_of(L'\\'), L"\\held");
    static int runs = 0;
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // runs within one program apart.
    const std::wstring name = L"Local\\TarvelTest." + std::to_wstring(GetCurrentProcessId()) +
                              L"." + std::to_wstring(++runs);
    // Both events exist before the game starts, which gets their names as arguments. They are
    // manual-reset: once set, Held stays set, so SpinHeld can be asked again after StartSpin has
    // waited for it.
    Held.Reset(CreateEventW(nullptr, TRUE, FALSE, (name + L".Held").c_str()));
    Release.Reset(CreateEventW(nullptr, TRUE, FALSE, (name + L".Release").c_str()));
    // Leaves Started false, so the destructor has nothing to end.
    if (!Held.Valid() || !Release.Valid()) return;
    Start(L"\"" + held + L"\" " + name + L".Held " + name + L".Release", waitForWindow);
}

void TGame::Start(const std::wstring& command, bool waitForWindow) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CreateProcessW may write into the command line it is given, so it gets a copy of its own.
    std::wstring line = command;
    Started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &Process);
    // The outcome of the wait is not returned here; when it failed, Window is still null.
    if (Started && waitForWindow) WaitForWindow();
}

TGame::~TGame() {
    if (!Started) return;
    // A wait of zero only asks whether the process still runs; one that has ended keeps its own
    // exit code.
    if (WaitForSingleObject(Process.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(Process.hProcess, 1);
    // Termination finishes after the call returns. Waiting for it lets go of the game's files
    // before the next test clears them.
    WaitForSingleObject(Process.hProcess, HangBound);
    CloseHandle(Process.hThread);
    CloseHandle(Process.hProcess);
}

bool TGame::WaitForWindow() {
    // The window exists hidden while start-up runs; it shows once start-up is done. Only
    // this process's window counts: another copy may be running.
    return WaitUntil(
        [this] {
            struct Search {
                DWORD Process;
                HWND Found;
            } search{Process.dwProcessId, nullptr};
            EnumWindows(
                [](HWND window, LPARAM data) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(data);
                    DWORD owner = 0;
                    GetWindowThreadProcessId(window, &owner);
                    wchar_t name[64] = {};
                    GetClassNameW(window, name, 64);
                    // The class is checked too, since the process may own other top-level windows,
                    // such as a message box. Returning TRUE goes on with the search and FALSE ends
                    // it.
                    if (owner != s->Process || std::wstring(name) != GameClass) return TRUE;
                    s->Found = window;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&search));
            // Window is set once the window is visible and not before, so a handle found during
            // start-up is never kept.
            if (!search.Found || !IsWindowVisible(search.Found)) return false;
            Window = search.Found;
            return true;
        },
        Process.hProcess);
}

// Window must be set: with a null parent the system would go through the top-level windows
// instead. The caption must match whole, case included, and the first match wins.
HWND TGame::Child(const std::wstring& caption, bool visibleOnly) const {
    struct Search {
        const std::wstring* Caption;
        bool VisibleOnly;
        HWND Found;
    } search{&caption, visibleOnly, nullptr};
    EnumChildWindows(
        Window,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t text[64] = {};
            // For a window of another process this reads the caption the system keeps and sends no
            // message, so a busy game does not hold up the search. The buffer takes 63 characters;
            // a longer caption never matches.
            GetWindowTextW(child, text, 64);
            if (*s->Caption != text || (s->VisibleOnly && !IsWindowVisible(child))) return TRUE;
            s->Found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

bool TGame::Press(const std::wstring& caption) {
    const HWND button = Button(caption);
    if (!button) return false;
    // A game that shows an error box would never answer a plain SendMessage. Not
    // SMTO_ABORTIFHUNG: a game that a busy machine kept from its queue for a few seconds is
    // slow, not hung.
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, HangBound, &result) != 0;
}

bool TGame::SendClick(const std::wstring& caption) {
    const HWND button = Child(caption, false); // hidden or not: the game decides
    if (!button) return false;
    // The control's id goes in the low word and the notification in the high word, as a button
    // reports its own click to its parent.
    const WPARAM command = MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED);
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(Window, WM_COMMAND, command, reinterpret_cast<LPARAM>(button),
                               SMTO_NORMAL, HangBound, &result) != 0;
}

bool TGame::PressLater(const std::wstring& caption) {
    const HWND button = Button(caption);
    return button && PostMessageW(button, BM_CLICK, 0, 0);
}

bool TGame::ClickAt(int x, int y) {
    // Sent, not posted: a message sent from here is handled before anything posted, so a
    // posted click could still wait in the queue when the next look at the state comes.
    const LPARAM point = MAKELPARAM(x, y);
    DWORD_PTR result = 0;
    // The release is sent only after the press was answered, so a hung game costs one wait, not
    // two.
    return SendMessageTimeoutW(Window, WM_LBUTTONDOWN, MK_LBUTTON, point, SMTO_NORMAL, HangBound,
                               &result) &&
           SendMessageTimeoutW(Window, WM_LBUTTONUP, 0, point, SMTO_NORMAL, HangBound, &result);
}

bool TGame::Idle(DWORD timeout) const {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(Window, WM_NULL, 0, 0, SMTO_NORMAL, timeout, &result) != 0;
}

TBytes TGame::StartSpin() {
    // Read before the press, or the new state could already be in the file and be taken for the
    // old one.
    const TBytes before = RecoveryBytes();
    // The held build is waited for first. Its state is then already stored, while with the
    // ordinary build the file is watched as the reels turn.
    if (!PressLater(L"START") || (Held.Valid() && !SpinHeld())) return {};
    const TBytes atPress = NextRecoveryState(before);
    return atPress.size() == TStateBlocks::Size ? atPress : TBytes{};
}

bool TGame::SpinHeld() const {
    if (!Held.Valid()) return false;
    const HANDLE waits[] = {Held.Get(), Process.hProcess};
    // Waits for either handle. When both are set the lower index is reported, so a game that held
    // and ended afterwards still counts as held; an end without a hold gives WAIT_OBJECT_0 + 1.
    return WaitForMultipleObjects(2, waits, FALSE, HangBound) == WAIT_OBJECT_0;
}

void TGame::ReleaseSpin() const {
    if (Release.Valid()) SetEvent(Release.Get());
}

bool TGame::SpinOver() const {
    // Declared before `object` so that it is destroyed after it: the COM reference must be
    // released while the apartment still stands.
    const TOleApartment apartment;
    TComReference<IAccessible> object;
    if (FAILED(AccessibleObjectFromWindow(Window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(object.Receive()))))
        return false;
    return WaitUntil(
        [&] {
            // Looked at first, because a box can come up while the window still reports itself
            // busy.
            if (BoxShown()) return true;
            VARIANT self, state;
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            state.vt = VT_EMPTY;
            return SUCCEEDED(object.Get()->get_accState(self, &state)) && state.vt == VT_I4 &&
                   !(state.lVal & STATE_SYSTEM_BUSY);
        },
        Process.hProcess);
}

TKernelHandle StartReader(const std::wstring& arguments) {
    std::wstring folder = Widen(ProgramPath());
    folder.erase(folder.find_last_of(L'\\'));
    std::wstring line = L"\"" + folder + L"\\access_client.exe\" " + arguments;
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                        &process))
        return TKernelHandle();
    // The thread handle is not needed. The process handle passes to the caller, whose
    // TKernelHandle closes it.
    CloseHandle(process.hThread);
    return TKernelHandle(process.hProcess);
}

// A failure comes back as a single line of text in place of the answers, so comparing the result
// with the expected lines also shows the reason.
std::vector<std::string> TGame::ReaderPresses(const std::vector<std::wstring>& names) const {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash, so none is added.
    const std::wstring output = std::wstring(temp) + L"reader_presses.txt";
    // Removes the output of an earlier run, which could otherwise be read as this one's.
    DeleteFileW(output.c_str());
    std::wstring arguments =
        L"press " + std::to_wstring(reinterpret_cast<INT_PTR>(Window)) + L" \"" + output + L"\"";
    for (const std::wstring& name : names) arguments += L" \"" + name + L"\"";
    const TKernelHandle process = StartReader(arguments);
    if (!process.Valid())
        return {"the reader did not start: error " + std::to_string(GetLastError())};
    if (WaitForSingleObject(process.Get(), HangBound) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 1);
        return {"the reader's calls were never answered"};
    }
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    if (code != 0) return {"the reader ended with code " + std::to_string(code)};
    std::vector<std::string> lines;
    const TBytes bytes = WholeFile(output);
    std::string text(bytes.begin(), bytes.end());
    // Takes the lines that end in a newline: "a\nb\n" gives "a" from 0 to 1 and "b" from 2 to 3,
    // then the search fails and the loop ends. A last piece without a newline is left out.
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    DeleteFileW(output.c_str());
    return lines;
}

HWND TGame::BoxShown() const {
    HWND box = nullptr;
    // Looks through the windows of the game's first thread. #32770 is the system's class for
    // dialogs, message boxes among them.
    EnumThreadWindows(
        Process.dwThreadId,
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(data) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    return box;
}

HWND TGame::ErrorBox() {
    HWND box = nullptr;
    WaitUntil([&] { return (box = BoxShown()) != nullptr; }, Process.hProcess);
    return box;
}

std::wstring TGame::DismissErrorBox() {
    const HWND box = ErrorBox();
    if (!box) return {};
    std::wstring text;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM data) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(child, name, 16);
            wchar_t line[1024] = {};
            GetWindowTextW(child, line, 1024);
            // A message box keeps its text in Static controls; its buttons are passed over.
            // Several texts are joined with nothing between them.
            if (std::wstring(name) == L"Static") *reinterpret_cast<std::wstring*>(data) += line;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    // Names the button by its id, so its caption does not matter. Posted, so that this call does
    // not itself wait for whatever the handler does after the box.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Back once the box is gone and the handler that showed it has returned (the window takes
    // input again, the next box is up, or the game has ended): a click sent before then would
    // arrive inside that handler, where the game rightly ignores it.
    WaitUntil(
        [&] {
            return !IsWindow(box) && (BoxShown() || !IsWindow(Window) || IsWindowEnabled(Window));
        },
        Process.hProcess);
    return text;
}

void TGame::Kill() {
    TerminateProcess(Process.hProcess, 1);
    // Waits for the end, so that a game started next does not meet this one still running.
    WaitForSingleObject(Process.hProcess, HangBound);
}

// `code` is left untouched when the process has not ended in time, which Close relies on.
bool TGame::Ended(DWORD timeout, DWORD& code) {
    if (WaitForSingleObject(Process.hProcess, timeout) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(Process.hProcess, &code);
    return true;
}

std::string TGame::Standing() const {
    if (!Started) return "not started"; // the error of CreateProcess is long gone
    DWORD code = 0;
    if (WaitForSingleObject(Process.hProcess, 0) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(Process.hProcess, &code))
        return "running";
    return "ended with exit code " + std::to_string(code);
}

DWORD TGame::Close() {
    PostMessageW(Window, WM_CLOSE, 0, 0);
    // Stays the answer when the game does not end within HangBound, so a window that refused to
    // close shows as STILL_ACTIVE (259) and not as exit code 0.
    DWORD code = STILL_ACTIVE;
    Ended(HangBound, code);
    return code;
}
