// "Game history…" in the game's window, with a history made by hand. The window is modal: a
// driver takes it from inside its own loop, one step each time the loop has handled all that
// came, so that what a step posts is handled before the next; and closes it should the steps
// fail to.
#include <cwctype>
#include <functional>
#include <map>
#include <vector>

#include "GameWindowFixture.h"
#include "HistoryReading.h"
#include "Input.h"
#include "ModalDriver.h"
#include "app/AboutMenu.h"
#include "app/HistoryMenu.h"
#include "history/HistoryText.h"
#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/dialogs/DialogParts.h"
#include "support/SampleHistory.h"

namespace {
struct THistoryDriver : TModalDriver {
    explicit THistoryDriver(std::vector<TModalStep> steps)
        : TModalDriver(L"Game history", std::move(steps)) {}
};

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

// Three games, newest first: a double game lost, a win taken, a loss; 143 paid out since.
THistory ThreeGames() {
    THistory history;
    history.Games = {Game(45, 1, 2, 5, 200), Game(44, 3, 1, 5, 100), Game(43, 1, 1, 1, 0)};
    history.Games[0].Deals = {{12, 40, TPickResult::Lost, 0}};
    history.Games[0].DealCount = 1;
    history.Games[0].End = TGameEnd::Lost;
    history.Games[0].CreditAfter = 143;
    history.PayInAtSpin = history.Seen.PayIn = 500;
    history.PayOutAtSpin = 0, history.Seen.PayOut = 143;
    return history;
}

// The games of the README's picture and more: every paying line of a spin, several deals,
// notes. Each story runs to twenty lines and more.
THistory RichGames() {
    THistory history = ThreeGames();
    TGameRecord rich = Game(46, 8, 2, 17, 630);
    rich.Stops[2] = 13, rich.Stops[3] = 10; // five paying lines
    rich.Deals = {{33, 7, TPickResult::Tie, 630},
                  {20, 11, TPickResult::Won, 1260},
                  {3, 30, TPickResult::Won, 2520},
                  {9, 50, TPickResult::Won, 5040}};
    rich.DealCount = 4;
    rich.Taken = 5040;
    rich.CoinsIn = 500, rich.PaidOut = 100, rich.Resumed = 2, rich.Missed = 1;
    history.Games.insert(history.Games.begin(), rich);
    return history;
}

// Every header and cell has its column's room, the columns the list's, and every row shows:
// nothing of a game needs the list to scroll.
void ExpectEveryFigureShows(HWND window, const std::string& where) {
    ExpectEveryCellShows(ListOf(window), ListHeaders(window), ListRows(window), where);
}

// The detail's lines as the control wraps them, and how many it shows at once.
std::pair<int, int> DetailLines(HWND window) {
    const HWND detail = GetDlgItem(window, HistoryDetailId);
    const TWindowDC dc(detail);
    const TSelection font(dc.Get(),
                          reinterpret_cast<HGDIOBJ>(SendMessageW(detail, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    RECT text{};
    SendMessageW(detail, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    return {static_cast<int>(SendMessageW(detail, EM_GETLINECOUNT, 0, 0)),
            (text.bottom - text.top) / metrics.tmHeight};
}

// Each game, selected with the arrows, is told whole in the pane below: no line of it needs
// the pane to scroll.
void ExpectEveryStoryFits(HWND window, const THistory& history, const std::string& where) {
    for (size_t row = 0; row < history.Games.size(); ++row) {
        ASSERT_TRUE(SelectListRow(window, static_cast<int>(row))) << where << row;
        ASSERT_EQ(DetailText(window), Widen(GameDetail(history.Games[row]))) << where << row;
        const auto [lines, shown] = DetailLines(window);
        EXPECT_LE(lines, shown) << where << ": game " << history.Games[row].Number;
    }
}

class HistoryWindow : public TGameWindowTest<> {
protected:
    HistoryWindow() {
        AddSystemItems(Window, Form, Storage.Store.History, Storage.Store.Stats, Sounds);
    }
    THistory& History() { return Storage.Store.History; }
    void Choose() {
        SendMessageW(Window.Handle(), WM_SYSCOMMAND, SystemItemId(L"Game &history\u2026\tH"), 0);
    }
};

TEST_F(HistoryWindow, IsInTheSystemMenuBesideAboutWithItsKey) {
    EXPECT_EQ(LastSystemItems(5),
              (std::vector<std::wstring>{L"About &Tarvel\u2026", L"Game &history\u2026\tH",
                                         L"Stat&istics\u2026\tI", L"S&ound\tM", L"&Keys\u2026"}));
    for (const auto& control : Form.Controls())
        EXPECT_FALSE(control->Shortcut == HistoryKey) << control->Name << " has the key too";
    EXPECT_NE(KeysHelpText(Form).find("\nH\tGame history\n"), std::string::npos)
        << KeysHelpText(Form);
}

// Alt+Space and a letter choose any item of the menu: the letters must differ, the system's
// own (Restore, Move, Size, Minimize, Maximize, Close, and under Wine "About Wine") among them.
TEST_F(HistoryWindow, EveryItemOfTheSystemMenuHasAnAccessLetterOfItsOwn) {
    const HMENU menu = GetSystemMenu(Window.Handle(), FALSE);
    std::map<wchar_t, std::wstring> letters;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t item[128] = {};
        if (!GetMenuStringW(menu, static_cast<UINT>(i), item, 128, MF_BYPOSITION)) continue;
        const std::wstring text = item;
        const size_t mark = text.find(L'&');
        ASSERT_TRUE(mark != std::wstring::npos && mark + 1 < text.size())
            << Narrow(text) << " has no access letter";
        const wchar_t letter = static_cast<wchar_t>(towlower(text[mark + 1]));
        const auto [taken, fresh] = letters.emplace(letter, text);
        EXPECT_TRUE(fresh) << Narrow(text) << " shares its letter with " << Narrow(taken->second);
    }
    EXPECT_GE(letters.size(), 12u) << "the system's six items and the game's six";
}

TEST_F(HistoryWindow, ListsTheGamesNewestFirstInColumnsAndTellsTheSelectedOne) {
    History() = ThreeGames();
    const auto& games = History().Games;
    THistoryDriver driver({
        [&](HWND window) {
            EXPECT_EQ(GetWindow(window, GW_OWNER), Window.Handle());
            EXPECT_FALSE(IsWindowEnabled(Window.Handle())) << "the game waits while it is up";
            const HWND list = ListOf(window);
            EXPECT_EQ(GetFocus(), list);
            EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & LVS_REPORT);
            EXPECT_EQ(ListHeaders(window),
                      (TRow{L"Game", L"Time", L"Bet", L"Win", L"How it ended", L"Credit after"}));
            EXPECT_EQ(ListRows(window), RowsOf(History()));
            EXPECT_EQ(ListRows(window)[0][0], L"45") << "newest first";
            EXPECT_EQ(SelectedListRow(window), 0);
            EXPECT_EQ(DetailText(window), Widen(GameDetail(games[0])));
            EXPECT_EQ(ControlText(GetDlgItem(window, HistorySinceId)),
                      L"Since game 45: coins in 0, paid out 143, credit now 0");
            EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(window, HistoryDetailId), GWL_STYLE) &
                        ES_READONLY);
            EXPECT_EQ(WindowText(GetDlgItem(window, HistoryCopyId)), L"Copy");
            EXPECT_EQ(WindowText(GetDlgItem(window, IDCANCEL)), L"Close");
            PostKey(list, VK_DOWN);
        },
        [&](HWND window) {
            EXPECT_EQ(SelectedListRow(window), 1) << "the arrow moves the selection";
            EXPECT_EQ(DetailText(window), Widen(GameDetail(games[1])));
            PostKey(ListOf(window), VK_UP);
        },
        [&](HWND window) {
            EXPECT_EQ(SelectedListRow(window), 0);
            EXPECT_EQ(DetailText(window), Widen(GameDetail(games[0])));
            PostKey(GetFocus(), VK_ESCAPE);
        },
    });
    Choose();
    EXPECT_TRUE(driver.Opened);
    EXPECT_EQ(driver.StepsRun, 3u);
    EXPECT_TRUE(driver.Closed()) << "Esc closes it";
    EXPECT_TRUE(IsWindowEnabled(Window.Handle()));
    EXPECT_EQ(GetActiveWindow(), Window.Handle()) << "the game's window is active again";
}

// At 96 dpi the list is as wide as its widest figures, even at the limits of every counter,
// and the window stays on the screen: a story longer than the screen scrolls in its pane.
TEST_F(HistoryWindow, EveryFigureOfEveryGameShowsWithoutScrolling) {
    History() = FullHistory();
    THistoryDriver driver({
        [&](HWND window) {
            ExpectEveryFigureShows(window, "the largest figures");
            EXPECT_TRUE(Inside(WindowRect(window), WorkArea(window)))
                << "the window stays on the screen";
            EXPECT_GT(DetailLines(window).first, DetailLines(window).second)
                << "the newest game's 32 deals are more than the screen holds: its story "
                   "scrolls";
            PostKey(GetFocus(), VK_ESCAPE);
        },
    });
    Choose();
    EXPECT_EQ(driver.StepsRun, 1u);
}

TEST_F(HistoryWindow, EachGamesWholeStoryFitsThePaneBelow) {
    History() = RichGames();
    THistoryDriver driver({
        [&](HWND window) {
            ExpectEveryStoryFits(window, History(), "at 96 dpi, game ");
            ExpectEveryFigureShows(window, "at 96 dpi");
            PostKey(GetFocus(), VK_ESCAPE);
        },
    });
    Choose();
    EXPECT_EQ(driver.StepsRun, 1u);
}

// On a monitor of 144 pixels per inch the window takes the dialog's font at that density and
// grows by half around it, where it stands; every figure and story still shows. Back at 96 it
// is as it was.
TEST_F(HistoryWindow, At144DpiItGrowsByHalfAndStillShowsEverything) {
    History() = RichGames();
    RECT at96{};
    THistoryDriver driver({
        [&](HWND window) {
            at96 = WindowRect(window);
            MoveToDpi(window, 144);
        },
        [&](HWND window) {
            const RECT at144 = WindowRect(window);
            const double wider = double(at144.right - at144.left) / (at96.right - at96.left);
            const double taller = double(at144.bottom - at144.top) / (at96.bottom - at96.top);
            EXPECT_NEAR(wider, 1.5, 0.1);
            EXPECT_NEAR(taller, 1.5, 0.15);
            EXPECT_TRUE(Inside(at144, WorkArea(window)));
            ExpectEveryFigureShows(window, "at 144 dpi");
            ExpectEveryStoryFits(window, History(), "at 144 dpi, game ");
            MoveToDpi(window, 96);
        },
        [&](HWND window) {
            const RECT again = WindowRect(window);
            EXPECT_EQ(again.right - again.left, at96.right - at96.left);
            EXPECT_EQ(again.bottom - again.top, at96.bottom - at96.top);
            PostKey(GetFocus(), VK_ESCAPE);
        },
    });
    Choose();
    EXPECT_EQ(driver.StepsRun, 3u);
}

TEST_F(HistoryWindow, TheKeyHOpensItWhereverTheFocusIsAndEnterOnCloseClosesIt) {
    History() = ThreeGames();
    SetFocus(Hwnd(Form.CoinButton(10)));
    THistoryDriver driver({
        [&](HWND window) {
            const HWND close = GetDlgItem(window, IDCANCEL);
            SetFocus(close);
            PostKey(close, VK_RETURN);
        },
    });
    PressKey(Window, 'H');
    EXPECT_TRUE(driver.Opened);
    EXPECT_TRUE(driver.Closed());
    EXPECT_EQ(Form.Credit, 0) << "no coin went in";
}

TEST_F(HistoryWindow, CtrlCCopiesTheWholeHistoryUnlessTheDetailHasASelection) {
    History() = ThreeGames();
    const std::wstring whole = Widen(HistoryText(History()));
    THistoryDriver driver({
        [&](HWND window) {
            EmptyTheClipboard();
            HoldCtrl(true);
            PostKey(ListOf(window), 'C');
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
    EXPECT_TRUE(driver.Closed());
}

TEST_F(HistoryWindow, WithoutGamesSaysSo) {
    THistoryDriver driver({
        [&](HWND window) {
            EXPECT_EQ(ListRowCount(window), 0);
            EXPECT_EQ(ControlText(GetDlgItem(window, HistorySinceId)),
                      L"No game yet. Since the history began: coins in 0, paid out 0, credit "
                      L"now 0");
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

// Caught the window reading a list's notice through its pointer whoever sent it, though from
// another process the pointer means nothing here. A notice sent from another thread changes
// nothing; a selection made from there is followed, as the list itself tells it.
TEST_F(HistoryWindow, ANoticeFromAnotherThreadIsNotReadAndASelectionFromThereIsFollowed) {
    History() = ThreeGames();
    THistoryDriver driver({
        [&](HWND window) {
            SetDlgItemTextW(window, HistoryDetailId, L"as it was");
            NMLISTVIEW note{};
            note.hdr = {ListOf(window), HistoryListId, LVN_ITEMCHANGED};
            note.iItem = 2;
            note.uChanged = LVIF_STATE;
            note.uNewState = LVIS_SELECTED;
            SendFromAnotherThread(window, WM_NOTIFY, HistoryListId,
                                  reinterpret_cast<LPARAM>(&note));
            EXPECT_EQ(DetailText(window), L"as it was") << "the notice was read";
            LVITEMW item{};
            item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendFromAnotherThread(ListOf(window), LVM_SETITEMSTATE, 2,
                                  reinterpret_cast<LPARAM>(&item));
            EXPECT_EQ(SelectedListRow(window), 2);
            EXPECT_EQ(DetailText(window), Widen(GameDetail(History().Games[2])));
            PostKey(GetFocus(), VK_ESCAPE);
        },
    });
    Choose();
    EXPECT_EQ(driver.StepsRun, 1u);
}
} // namespace
