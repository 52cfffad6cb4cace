// "Game history…" in the game's window, with a history made by hand. The window is modal: a
// thread timer drives it from inside its own loop, one step per tick, so that what a step
// posts is handled before the next, and closes it should a step fail to.
#include <functional>
#include <vector>

#include "GameWindowFixture.h"
#include "HistoryReading.h"
#include "app/AboutMenu.h"
#include "app/HistoryMenu.h"
#include "history/HistoryText.h"

namespace {
using TStep = std::function<void(HWND window)>;

HWND ShownHistoryWindow() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t title[64] = {};
            GetWindowTextW(window, title, 64);
            if (!IsWindowVisible(window) || std::wstring(title) != L"Game history") return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs the steps on the history window once it is up, one per tick of a thread timer, and
// notes whether it opened and whether it closed again.
class THistoryDriver {
public:
    explicit THistoryDriver(std::vector<TStep> steps) : Steps(std::move(steps)) {
        Current = this;
        Timer = SetTimer(nullptr, 0, 10, Tick);
    }
    ~THistoryDriver() {
        KillTimer(nullptr, Timer);
        Current = nullptr;
    }
    THistoryDriver(const THistoryDriver&) = delete;
    THistoryDriver& operator=(const THistoryDriver&) = delete;

    bool Opened = false, Closed = false;
    size_t StepsRun = 0;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        THistoryDriver* self = Current;
        if (!self || self->Closed) return;
        const HWND window = ShownHistoryWindow();
        if (!window) {
            self->Closed = self->Opened;
            return;
        }
        self->Opened = true;
        if (self->StepsRun < self->Steps.size()) {
            self->Steps[self->StepsRun++](window);
        } else if (++self->Waited > 100) { // a second after the last step: it will not close
            ADD_FAILURE() << "the history window stays open";
            SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
        }
    }

    static THistoryDriver* Current;
    std::vector<TStep> Steps;
    UINT_PTR Timer = 0;
    int Waited = 0;
};
THistoryDriver* THistoryDriver::Current = nullptr;

void HoldCtrl(bool held) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

TGameRecord Game(int32_t number, int32_t line, int32_t mul, int32_t stop, int32_t win) {
    TGameRecord game;
    game.Number = number;
    game.Time = {2026, 12, 14, 18, 3, number % 60};
    game.Line = line, game.Mul = mul;
    game.Stops[1] = game.Stops[2] = game.Stops[3] = stop;
    game.Win = win;
    game.End = win ? TGameEnd::Taken : TGameEnd::NoWin;
    game.Taken = win;
    return game;
}

// Three games, newest first: a double game lost, a win taken, a loss.
THistory ThreeGames() {
    THistory history;
    history.Games = {Game(45, 1, 2, 5, 200), Game(44, 3, 1, 5, 100), Game(43, 1, 1, 1, 0)};
    history.Games[0].Deals = {{12, 40, TPickResult::Lost, 0}};
    history.Games[0].DealCount = 1;
    history.Games[0].End = TGameEnd::Lost;
    return history;
}

class HistoryWindow : public TGameWindowTest<> {
protected:
    HistoryWindow() { AddSystemItems(Window, Form, Storage.Store.History, Sounds); }
    THistory& History() { return Storage.Store.History; }
    void Choose() {
        SendMessageW(Window.Handle(), WM_SYSCOMMAND, SystemItemId(L"Game history\u2026\tH"), 0);
    }
};

TEST_F(HistoryWindow, IsInTheSystemMenuBesideAboutWithItsKey) {
    const HMENU menu = GetSystemMenu(Window.Handle(), FALSE);
    const int count = GetMenuItemCount(menu);
    std::vector<std::wstring> items;
    for (int i = count - 4; i < count; ++i) {
        wchar_t item[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), item, 128, MF_BYPOSITION);
        items.push_back(item);
    }
    EXPECT_EQ(items, (std::vector<std::wstring>{L"About Tarvel\u2026", L"Game history\u2026\tH",
                                                L"Sound\tM", L"Keys\u2026"}));
    for (const auto& control : Form.Controls())
        EXPECT_FALSE(control->Shortcut == HistoryKey) << control->Name << " has the key too";
    EXPECT_NE(KeysHelpText(Form).find("\nGame history\tH\n"), std::string::npos)
        << KeysHelpText(Form);
}

TEST_F(HistoryWindow, ListsTheGamesNewestFirstAndTellsTheSelectedOne) {
    History() = ThreeGames();
    const auto& games = History().Games;
    THistoryDriver driver({
        [&](HWND window) {
            EXPECT_EQ(GetWindow(window, GW_OWNER), Window.Handle());
            EXPECT_FALSE(IsWindowEnabled(Window.Handle())) << "the game waits while it is up";
            const HWND list = GetDlgItem(window, HistoryListId);
            EXPECT_EQ(GetFocus(), list);
            EXPECT_EQ(ListLines(window), (std::vector<std::wstring>{Widen(GameLine(games[0])),
                                                                    Widen(GameLine(games[1])),
                                                                    Widen(GameLine(games[2]))}));
            EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
            EXPECT_EQ(DetailText(window), Widen(GameDetail(games[0])));
            RECT client{};
            GetClientRect(list, &client);
            EXPECT_GT(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), client.right)
                << "a line longer than the list scrolls sideways";
            EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(window, HistoryDetailId), GWL_STYLE) &
                        ES_READONLY);
            EXPECT_EQ(WindowText(GetDlgItem(window, HistoryCopyId)), L"Copy");
            EXPECT_EQ(WindowText(GetDlgItem(window, IDCANCEL)), L"Close");
            PostKey(list, VK_DOWN);
        },
        [&](HWND window) {
            EXPECT_EQ(SendDlgItemMessageW(window, HistoryListId, LB_GETCURSEL, 0, 0), 1);
            EXPECT_EQ(DetailText(window), Widen(GameDetail(games[1])));
            PostKey(GetFocus(), VK_ESCAPE);
        },
    });
    Choose();
    EXPECT_TRUE(driver.Opened);
    EXPECT_EQ(driver.StepsRun, 2u);
    Pump();
    EXPECT_TRUE(driver.Closed) << "Esc closes it";
    EXPECT_TRUE(IsWindowEnabled(Window.Handle()));
    EXPECT_EQ(GetActiveWindow(), Window.Handle()) << "the game's window is active again";
}

TEST_F(HistoryWindow, TheKeyHOpensItWhereverTheFocusIsAndEnterOnCloseClosesIt) {
    History() = ThreeGames();
    SetFocus(Hwnd(Form.ButtonIns10));
    THistoryDriver driver({
        [&](HWND window) {
            const HWND close = GetDlgItem(window, IDCANCEL);
            SetFocus(close);
            PostKey(close, VK_RETURN);
        },
    });
    PressKey(Window, 'H');
    EXPECT_TRUE(driver.Opened);
    Pump();
    EXPECT_TRUE(driver.Closed);
    EXPECT_EQ(Form.Credit, 0) << "no coin went in";
}

TEST_F(HistoryWindow, CtrlCCopiesTheWholeHistoryUnlessTheDetailHasASelection) {
    History() = ThreeGames();
    const std::wstring whole = Widen(HistoryText(History()));
    THistoryDriver driver({
        [&](HWND window) {
            EmptyTheClipboard();
            HoldCtrl(true);
            PostKey(GetDlgItem(window, HistoryListId), 'C');
        },
        [&](HWND window) {
            HoldCtrl(false);
            EXPECT_EQ(ClipboardText(), whole) << "from the list";
            const HWND detail = GetDlgItem(window, HistoryDetailId);
            SetFocus(detail);
            SendMessageW(detail, EM_SETSEL, 0, 4);
            EmptyTheClipboard();
            HoldCtrl(true);
            PostKey(detail, 'C');
        },
        [&](HWND window) {
            HoldCtrl(false);
            EXPECT_EQ(ClipboardText(), L"Game") << "the detail's selection";
            const HWND detail = GetDlgItem(window, HistoryDetailId);
            SendMessageW(detail, EM_SETSEL, 3, 3);
            EmptyTheClipboard();
            HoldCtrl(true);
            PostKey(detail, 'C');
        },
        [&](HWND window) {
            HoldCtrl(false);
            EXPECT_EQ(ClipboardText(), whole) << "from the detail without a selection";
            EmptyTheClipboard();
            SendDlgItemMessageW(window, HistoryCopyId, BM_CLICK, 0, 0);
            EXPECT_EQ(ClipboardText(), whole) << "Copy";
            PostKey(GetFocus(), VK_ESCAPE);
        },
    });
    Choose();
    HoldCtrl(false);
    EXPECT_EQ(driver.StepsRun, 4u);
    Pump();
    EXPECT_TRUE(driver.Closed);
}

TEST_F(HistoryWindow, WithoutGamesSaysSo) {
    THistoryDriver driver({
        [&](HWND window) {
            EXPECT_EQ(ListLines(window), std::vector<std::wstring>{
                                             L"No game has been played since the history began."});
            EXPECT_EQ(DetailText(window), L"");
            PostKey(GetFocus(), VK_ESCAPE);
        },
    });
    Choose();
    EXPECT_EQ(driver.StepsRun, 1u);
}

// The menu's choice is an event like a click: refused inside another, as inside a spin.
TEST_F(HistoryWindow, ChosenWhileAnotherEventRunsDoesNothing) {
    THistoryDriver driver(
        {[](HWND window) { PostKey(GetFocus() ? GetFocus() : window, VK_ESCAPE); }});
    Form.RunEvent([this] { Choose(); });
    Pump();
    EXPECT_FALSE(driver.Opened);
}

// H pressed while the reels turn is dropped with every other key, not kept for afterwards.
TEST_F(HistoryWindow, HDuringASpinDoesNothing) {
    Press(Form.ButtonIns100);
    SpinDrawsTo(1, 1, 1);
    ASSERT_TRUE(Window.PressLater(*Form.ButtonStart));
    PostKey(Window.Handle(), 'H');
    THistoryDriver driver(
        {[](HWND window) { PostKey(GetFocus() ? GetFocus() : window, VK_ESCAPE); }});
    Pump();
    Pump();
    EXPECT_EQ(Form.StartCount, 1) << "the spin ran";
    EXPECT_FALSE(driver.Opened);
}
} // namespace
