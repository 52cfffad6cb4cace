// The built game's history as a player meets it: spins played in the real program, its
// history window opened with H and read through its controls and the clipboard from this
// process, and held against the state and the history file the game keeps.
#include "GameProcess.h"
#include "HistoryReading.h"
#include "history/HistoryFormat.h"
#include "history/HistoryText.h"
#include "platform/win32/base/KernelHandles.h"
#include "platform/win32/base/Text.h"

namespace {
const wchar_t CoinOf100[] = L"100 \u0440\u0443\u0431.";

THistory StoredHistory() {
    std::string fault;
    const std::optional<THistory> history = DecodeHistory(WholeFile(HistoryFile()), fault);
    if (!history) ADD_FAILURE() << Narrow(HistoryFile()) << ": " << fault;
    return history.value_or(THistory{});
}

// The game's history window once it shows; nullptr when it does not.
HWND HistoryWindowOf(const TGame& game) {
    struct TLook {
        DWORD Process;
        HWND Found = nullptr;
    } look{game.Process.dwProcessId};
    WaitUntil(
        [&] {
            EnumWindows(
                [](HWND window, LPARAM param) -> BOOL {
                    auto* look = reinterpret_cast<TLook*>(param);
                    DWORD process = 0;
                    GetWindowThreadProcessId(window, &process);
                    if (process != look->Process || !IsWindowVisible(window) ||
                        WindowText(window) != L"Game history")
                        return TRUE;
                    look->Found = window;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&look));
            return look.Found != nullptr;
        },
        game.Process.hProcess);
    return look.Found;
}

// Esc, as the user presses it; true once the window is gone and the game's answers again.
bool CloseWithEsc(TGame& game, HWND window) {
    PostKey(ListOf(window), VK_ESCAPE);
    WaitUntil([&] { return !IsWindow(window); }, game.Process.hProcess);
    return !IsWindow(window) && game.Idle() && IsWindowEnabled(game.Window);
}

} // namespace

TEST_F(ProgramRun, TheHistoryWindowListsTheSpinsPlayedNewestFirstAndCopiesThem) {
    TGame game;
    ASSERT_NE(game.Window, nullptr);
    ASSERT_TRUE(game.Press(CoinOf100));
    std::vector<TMachineState> spun; // the stored state after each spin
    for (int spin = 0; spin < 3; ++spin) {
        ASSERT_TRUE(game.Press(L"START")) << spin;
        spun.push_back(Loaded(RecoveryBytes()));
        if (game.Shows(L"Take Win")) {
            ASSERT_TRUE(game.Press(L"Take Win"));
        }
    }
    PostKey(game.Window, 'H');
    const HWND window = HistoryWindowOf(game);
    ASSERT_NE(window, nullptr) << "H opens the history";
    EXPECT_FALSE(IsWindowEnabled(game.Window)) << "the game waits while it is up";

    const THistory stored = StoredHistory();
    ASSERT_EQ(stored.Games.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const TMachineState& state = spun[2 - i]; // newest first
        EXPECT_EQ(stored.Games[i].Number, state.StartCount) << i;
        EXPECT_TRUE(stored.Games[i].Stops == state.Stops) << i;
        EXPECT_EQ(stored.Games[i].Win, state.PendingWin) << i;
    }
    // As a screen reader reads it from its own process: each cell with its column's name.
    std::vector<std::wstring> headers;
    for (const char* name : HistoryColumns) headers.push_back(Widen(name));
    EXPECT_EQ(ListHeaders(window), headers);
    EXPECT_EQ(ListRows(window), RowsOf(stored));
    EXPECT_EQ(DetailText(window), Widen(GameDetail(stored.Games[0])));
    EXPECT_EQ(ControlText(GetDlgItem(window, HistorySinceId)), Widen(SinceLastGame(stored)));
    ASSERT_TRUE(SelectListRow(window, 2));
    EXPECT_EQ(DetailText(window), Widen(GameDetail(stored.Games[2]))) << "the oldest selected";

    EmptyTheClipboard();
    DWORD_PTR result = 0;
    ASSERT_NE(SendMessageTimeoutW(GetDlgItem(window, HistoryCopyId), BM_CLICK, 0, 0, SMTO_NORMAL,
                                  HangBound, &result),
              0);
    EXPECT_EQ(ClipboardText(), Widen(HistoryText(stored))) << "Copy, read in another process";

    EXPECT_TRUE(CloseWithEsc(game, window));
    EXPECT_EQ(game.Close(), 0u);
}

// Killed while the reels turn, the spin is already stored with its outcome; the history
// written with it shows it after the restart, as played.
TEST_F(ProgramRun, ASpinKilledWhileTheReelsTurnIsInTheHistoryAfterTheRestart) {
    {
        TGame game(HeldFirstSpin);
        ASSERT_NE(game.Window, nullptr) << game.Standing();
        ASSERT_TRUE(game.Press(CoinOf100));
        // Held after the first frame, which is when the history takes the spin.
        ASSERT_EQ(game.StartSpin().size(), 96u) << game.Standing();
        ASSERT_EQ(StoredHistory().Seen.StartCount, 1) << "the history has the spin";
        game.Kill();
    }
    const TMachineState killed = Loaded(RecoveryBytes());
    ASSERT_EQ(killed.StartCount, 1) << "the spin was stored at the press";

    TGame again;
    ASSERT_NE(again.Window, nullptr);
    PostKey(again.Window, 'H');
    const HWND window = HistoryWindowOf(again);
    ASSERT_NE(window, nullptr);
    const THistory stored = StoredHistory();
    ASSERT_EQ(stored.Games.size(), 1u);
    const TGameRecord& spin = stored.Games[0];
    EXPECT_EQ(spin.Number, 1);
    EXPECT_TRUE(spin.Stops == killed.Stops);
    EXPECT_EQ(spin.Win, killed.PendingWin);
    EXPECT_EQ(spin.End, killed.PendingWin > 0 ? TGameEnd::Offered : TGameEnd::NoWin);
    const std::vector<TRow> rows = ListRows(window);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows, RowsOf(stored));
    EXPECT_EQ(rows[0][0], L"1") << "the row begins with the game's number";
    EXPECT_TRUE(CloseWithEsc(again, window));
    EXPECT_EQ(again.Close(), 0u);
}

namespace {
// A message only the system should send, sent or posted by another program to the game's
// window or to its history window.
struct TForgedEnd {
    const char* Name;
    UINT Message;
    bool Posted;
    bool ToHistory;
};
void PrintTo(const TForgedEnd& c, std::ostream* out) {
    *out << c.Name;
}
const wchar_t CoinOf10[] = L"10 \u0440\u0443\u0431.";

// The clipboard's text once the history window's Copy, posted now, has put it there.
std::wstring CopiedFrom(HWND window) {
    EmptyTheClipboard();
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(HistoryCopyId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, HistoryCopyId)));
    std::wstring text;
    WaitUntil([&] { return (text = ClipboardText()) != L"(no text)"; });
    return text;
}

class ForgedEnd : public ProgramRun, public testing::WithParamInterface<TForgedEnd> {
protected:
    // A game played, the message delivered, the history opened, copied and closed, a coin,
    // and the game closed: the credit it stored at its end.
    void PlayAroundTheMessage(int32_t& credit) {
        const TForgedEnd& c = GetParam();
        TGame game;
        ASSERT_NE(game.Window, nullptr);
        ASSERT_TRUE(game.Press(CoinOf100));
        ASSERT_TRUE(game.Press(L"START"));
        if (game.Shows(L"Take Win")) {
            ASSERT_TRUE(game.Press(L"Take Win"));
        }
        HWND window = nullptr;
        if (c.ToHistory) {
            PostKey(game.Window, 'H');
            ASSERT_NE(window = HistoryWindowOf(game), nullptr);
        }
        const HWND target = c.ToHistory ? window : game.Window;
        // An address of this process, which a window that took a forged WM_INITDIALOG would
        // keep as its object.
        CREATESTRUCTW made{};
        const auto nothing = reinterpret_cast<LPARAM>(&made);
        DWORD_PTR result = 0;
        ASSERT_TRUE(c.Posted ? PostMessageW(target, c.Message, 0, nothing)
                             : SendMessageTimeoutW(target, c.Message, 0, nothing, SMTO_NORMAL,
                                                   HangBound, &result));
        // What is posted from here on is handled after a posted message.
        if (!c.ToHistory) {
            PostKey(game.Window, 'H');
            ASSERT_NE(window = HistoryWindowOf(game), nullptr) << "the game takes keys";
        }
        EXPECT_EQ(CopiedFrom(window), Widen(HistoryText(StoredHistory())));
        EXPECT_EQ(ControlText(window), L"Game history") << "the window's own caption";
        EXPECT_TRUE(IsWindowVisible(window));
        ASSERT_FALSE(IsWindowEnabled(game.Window)) << "the history's loop runs on";
        ASSERT_TRUE(CloseWithEsc(game, window));
        ASSERT_TRUE(game.Press(CoinOf10));
        const TBytes last = RecoveryBytes();
        ASSERT_EQ(game.Close(), 0u) << "the game " << game.Standing();
        EXPECT_EQ(Hex(RegistryState()), Hex(last)) << "stored at the end";
        credit = CreditIn(last);
    }
};
} // namespace

// Caught: WM_NCDESTROY sent to the game's window let go of the game, which then never ended
// once its window was closed, and every later start refused to play until the process was
// killed; WM_DESTROY sent to the history window ended its loop and left it on the screen,
// where Copy read a dialog that was gone. Each does nothing now: the history works, the game
// plays on, ends normally and plays again at the next start.
TEST_P(ForgedEnd, DoesNothingAndTheGameEndsNormallyAndStartsAgain) {
    int32_t credit = -1;
    PlayAroundTheMessage(credit);
    ASSERT_FALSE(HasFatalFailure());
    TGame again;
    ASSERT_NE(again.Window, nullptr) << "the next start";
    ASSERT_TRUE(again.Press(CoinOf10));
    EXPECT_EQ(CreditIn(RecoveryBytes()), credit + 10);
    EXPECT_EQ(again.Close(), 0u);
}

const TForgedEnd ForgedEnds[] = {
    {"NcDestroySentToTheGame", WM_NCDESTROY, false, false},
    {"DestroySentToTheGame", WM_DESTROY, false, false},
    {"NcDestroyPostedToTheGame", WM_NCDESTROY, true, false},
    {"DestroySentToTheHistory", WM_DESTROY, false, true},
    {"NcDestroySentToTheHistory", WM_NCDESTROY, false, true},
    {"DestroyPostedToTheHistory", WM_DESTROY, true, true},
    {"InitDialogSentToTheHistory", WM_INITDIALOG, false, true},
};
INSTANTIATE_TEST_SUITE_P(Messages, ForgedEnd, testing::ValuesIn(ForgedEnds),
                         [](const auto& info) { return std::string(info.param.Name); });

// The game's own end, asked for by a close another program sends (not posts) while the
// history is up: both windows go for real and the game ends as it always does, though every
// message of that end comes while a message from another process is being handled.
TEST_F(ProgramRun, ACloseSentByAnotherProgramWhileTheHistoryIsUpEndsTheGameNormally) {
    TGame game;
    ASSERT_NE(game.Window, nullptr);
    ASSERT_TRUE(game.Press(CoinOf100));
    PostKey(game.Window, 'H');
    const HWND window = HistoryWindowOf(game);
    ASSERT_NE(window, nullptr);
    const TBytes last = RecoveryBytes();
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutW(game.Window, WM_CLOSE, 0, 0, SMTO_NORMAL, HangBound, &result), 0);
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(game.Ended(HangBound, code)) << "the game did not end";
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Hex(RegistryState()), Hex(last));
}
