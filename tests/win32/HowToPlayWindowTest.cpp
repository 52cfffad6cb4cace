// "How to play…" in the game's window: F1 or the menu's item opens the rules and every key in
// a modal window, driven from inside its own loop, one step each time the loop is idle.
#include <oleacc.h>

#include <cstddef>
#include <ostream>

#include "GameWindowFixture.h"
#include "HistoryReading.h"
#include "ModalDriver.h"
#include "app/AboutMenu.h"
#include "app/HowToPlay.h"
#include "platform/win32/base/ComReference.h"
#include "platform/win32/dialogs/DialogParts.h"
#include "platform/win32/dialogs/HowToPlayWindow.h"

namespace {
const std::wstring Title = L"How to play";

HWND TextOf(HWND window) {
    return GetDlgItem(window, HowToPlayTextId);
}

// The text as the control holds it, its lines ended by "\r\n".
std::wstring ShownText(const std::string& text) {
    std::wstring lines;
    for (wchar_t c : Widen(text)) lines += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
    return lines;
}

int FontHeight(HWND control) {
    LOGFONTW face{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof face,
               &face);
    return face.lfHeight < 0 ? -face.lfHeight : face.lfHeight;
}

// Everything shows: the window on the screen, the label, the text and Close inside it, one
// below the other; the text wraps rather than scrolls sideways, and its last line can be
// scrolled to.
void ExpectEverythingShows(HWND window, const std::string& where) {
    EXPECT_TRUE(Inside(WindowRect(window), WorkArea(window))) << where << ": on the screen";
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const HWND label = GetDlgItem(window, HowToPlayLabelId), text = TextOf(window),
               close = GetDlgItem(window, IDCANCEL);
    for (HWND control : {label, text, close}) {
        EXPECT_TRUE(IsWindowVisible(control)) << where;
        EXPECT_TRUE(Inside(WindowRect(control), client))
            << where << ": " << Narrow(WindowText(control));
    }
    EXPECT_LE(WindowRect(label).bottom, WindowRect(text).top) << where;
    EXPECT_LE(WindowRect(text).bottom, WindowRect(close).top) << where;
    const auto style = GetWindowLongPtrW(text, GWL_STYLE);
    EXPECT_FALSE(style & (ES_AUTOHSCROLL | WS_HSCROLL)) << where << ": the lines wrap";
    const auto lines = SendMessageW(text, EM_GETLINECOUNT, 0, 0);
    SendMessageW(text, EM_LINESCROLL, 0, lines);
    RECT area{};
    SendMessageW(text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    const POINT last = {area.left + 1, area.bottom - 2}; // the bottom line shown
    const auto at = SendMessageW(text, EM_CHARFROMPOS, 0, MAKELPARAM(last.x, last.y));
    EXPECT_EQ(HIWORD(at), lines - 1) << where << ": the last line is reached";
    SendMessageW(text, EM_LINESCROLL, 0, -lines);
}

std::wstring Read(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                  IAccessible* object) {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (FAILED((object->*get)(self, &text))) return L"(failed)";
    std::wstring read = text ? text : L"(none)";
    SysFreeString(text);
    return read;
}

class HowToPlayWindow : public TGameWindowTest<> {
protected:
    HowToPlayWindow() {
        AddSystemItems(Window, Form, Storage.Store.History, Storage.Store.Stats, Sounds);
    }
    void Choose() {
        SendMessageW(Window.Handle(), WM_SYSCOMMAND, SystemItemId(L"How to &play\u2026\tF1"), 0);
    }
    // A coin by its key: the game takes input again.
    void ExpectTheGameTakesInput() {
        EXPECT_TRUE(IsWindowEnabled(Window.Handle()));
        EXPECT_EQ(GetActiveWindow(), Window.Handle()) << "the game's window is active again";
        const int32_t credit = Form.Credit;
        PressKey(Window, '1', true);
        EXPECT_EQ(Form.Credit, credit + 10) << "Shift+1 put in a coin";
    }
    // What the window must hold at once, wherever it was opened from.
    void ExpectTheText(HWND window) {
        EXPECT_EQ(GetWindow(window, GW_OWNER), Window.Handle());
        EXPECT_FALSE(IsWindowEnabled(Window.Handle())) << "the game waits while it is up";
        EXPECT_EQ(WindowText(window), Title);
        const HWND text = TextOf(window);
        EXPECT_EQ(ControlText(text), ShownText(HowToPlayText(Form)));
        EXPECT_TRUE(GetWindowLongPtrW(text, GWL_STYLE) & ES_READONLY);
        EXPECT_EQ(GetFocus(), text) << "the text has the focus";
        DWORD start = 1, end = 1;
        SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u) << "the caret at the top";
        EXPECT_EQ(end, 0u) << "nothing selected";
        EXPECT_EQ(WindowText(GetDlgItem(window, IDCANCEL)), L"Close");
    }
};

// The ways in: F1 with the focus on a button or on the window itself, and the menu's item.
struct TWayIn {
    const char* Name;
    int Focus; // 0 the window, 1 a coin button, 2 START; -1 the menu's item
};
void PrintTo(const TWayIn& way, std::ostream* os) {
    *os << way.Name;
}
class HowToPlayOpened : public HowToPlayWindow, public testing::WithParamInterface<TWayIn> {};

TEST_P(HowToPlayOpened, ShowsTheTextAndEscClosesIt) {
    SetFocus(GetParam().Focus == 1   ? Hwnd(Form.CoinButton(10))
             : GetParam().Focus == 2 ? Hwnd(Form.ButtonStart)
                                     : Window.Handle());
    TModalDriver driver(Title, {
                                   [&](HWND window) {
                                       ExpectTheText(window);
                                       PostKey(TextOf(window), VK_ESCAPE);
                                   },
                               });
    if (GetParam().Focus < 0)
        Choose();
    else
        PressKey(Window, VK_F1);
    EXPECT_TRUE(driver.Opened);
    EXPECT_EQ(driver.StepsRun, 1u);
    EXPECT_TRUE(driver.Closed()) << "Esc closes it";
    ExpectTheGameTakesInput();
}

INSTANTIATE_TEST_SUITE_P(Ways, HowToPlayOpened,
                         testing::Values(TWayIn{"F1OnTheWindow", 0}, TWayIn{"F1OnACoin", 1},
                                         TWayIn{"F1OnStart", 2}, TWayIn{"MenuItem", -1}),
                         [](const testing::TestParamInfo<TWayIn>& info) {
                             return std::string(info.param.Name);
                         });

// The ways out: Esc and Enter on the text, Enter on Close, the title bar's button.
struct TWayOut {
    const char* Name;
    int Control; // where the key goes
    UINT Key;    // 0: the title bar's close
};
void PrintTo(const TWayOut& way, std::ostream* os) {
    *os << way.Name;
}
class HowToPlayClosed : public HowToPlayWindow, public testing::WithParamInterface<TWayOut> {};

TEST_P(HowToPlayClosed, By) {
    TModalDriver driver(Title, {
                                   [&](HWND window) {
                                       const HWND control = GetDlgItem(window, GetParam().Control);
                                       SetFocus(control);
                                       if (GetParam().Key)
                                           PostKey(control, GetParam().Key);
                                       else
                                           PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                                   },
                               });
    PressKey(Window, VK_F1);
    EXPECT_EQ(driver.StepsRun, 1u);
    EXPECT_TRUE(driver.Closed());
    ExpectTheGameTakesInput();
}

INSTANTIATE_TEST_SUITE_P(Ways, HowToPlayClosed,
                         testing::Values(TWayOut{"EscOnTheText", HowToPlayTextId, VK_ESCAPE},
                                         TWayOut{"EnterOnTheText", HowToPlayTextId, VK_RETURN},
                                         TWayOut{"EnterOnClose", IDCANCEL, VK_RETURN},
                                         TWayOut{"TitleBar", HowToPlayTextId, 0}),
                         [](const testing::TestParamInfo<TWayOut>& info) {
                             return std::string(info.param.Name);
                         });

// The end of the window and its making are the system's: sent by anyone else they do nothing,
// and the window goes on showing its text until it is closed.
struct TForged {
    const char* Name;
    UINT Message;
};
void PrintTo(const TForged& forged, std::ostream* os) {
    *os << forged.Name;
}
class HowToPlayForged : public HowToPlayWindow, public testing::WithParamInterface<TForged> {};

TEST_P(HowToPlayForged, DoesNothing) {
    alignas(std::max_align_t) unsigned char nothing[256] = {}; // a dialog nobody made
    TModalDriver driver(
        Title, {
                   [&](HWND window) {
                       SendMessageW(window, GetParam().Message, 0,
                                    reinterpret_cast<LPARAM>(nothing));
                   },
                   [&](HWND window) {
                       EXPECT_TRUE(IsWindowVisible(window));
                       EXPECT_FALSE(IsWindowEnabled(Window.Handle())) << "its loop runs on";
                       EXPECT_EQ(ControlText(TextOf(window)), ShownText(HowToPlayText(Form)));
                       MoveToDpi(window, 144); // the window still has its own
                       EXPECT_GT(FontHeight(TextOf(window)), 12);
                       PostKey(TextOf(window), VK_ESCAPE);
                   },
               });
    PressKey(Window, VK_F1);
    EXPECT_EQ(driver.StepsRun, 2u);
    EXPECT_TRUE(driver.Closed());
    ExpectTheGameTakesInput();
}

INSTANTIATE_TEST_SUITE_P(Messages, HowToPlayForged,
                         testing::Values(TForged{"Destroy", WM_DESTROY},
                                         TForged{"NcDestroy", WM_NCDESTROY},
                                         TForged{"InitDialog", WM_INITDIALOG}),
                         [](const testing::TestParamInfo<TForged>& info) {
                             return std::string(info.param.Name);
                         });

// The game's items stand in the menu in the order the text names them, with their keys.
TEST_F(HowToPlayWindow, IsTheFirstOfTheGamesItemsInTheMenuWithItsKey) {
    const std::vector<std::wstring> items = LastSystemItems(6);
    std::vector<std::wstring> named;
    for (const std::string& text : SystemItemTexts()) named.push_back(Widen(text));
    named[0] += L"\tF1", named[2] += L"\tH", named[3] += L"\tI", named[4] += L"\tM";
    EXPECT_EQ(items, named);
    EXPECT_EQ(items[0], L"How to &play\u2026\tF1");
    const HMENU menu = GetSystemMenu(Window.Handle(), FALSE);
    EXPECT_TRUE(GetMenuState(menu, static_cast<UINT>(GetMenuItemCount(menu) - 7), MF_BYPOSITION) &
                MF_SEPARATOR);
}

// F1 pressed while the reels turn is dropped with every other key, not kept for afterwards;
// the menu's choice inside another event is refused as a click would be.
TEST_F(HowToPlayWindow, F1DuringASpinDoesNothing) {
    Press(Form.CoinButton(100));
    SpinDrawsTo(1, 1, 1);
    ASSERT_TRUE(Window.PressLater(*Form.ButtonStart));
    PostKey(Window.Handle(), VK_F1);
    TModalDriver driver(Title, {[](HWND window) { PostKey(TextOf(window), VK_ESCAPE); }});
    Pump();
    Pump();
    EXPECT_EQ(Form.StartCount, 1) << "the spin ran";
    EXPECT_FALSE(driver.Opened);
    Form.RunEvent([this] { Choose(); });
    Pump();
    EXPECT_FALSE(driver.Opened) << "chosen inside another event";
}

// On a monitor of 144 pixels per inch the window takes the dialog's font at that density and
// grows by half in width, and as far as the screen lets it in height; everything still shows.
// Back at 96 it is as it was.
TEST_F(HowToPlayWindow, At144DpiItGrowsAndStillShowsEverything) {
    RECT at96{};
    int font96 = 0;
    TModalDriver driver(
        Title, {
                   [&](HWND window) {
                       ExpectEverythingShows(window, "at 96 dpi");
                       at96 = WindowRect(window);
                       font96 = FontHeight(TextOf(window));
                       MoveToDpi(window, 144);
                   },
                   [&](HWND window) {
                       const RECT at144 = WindowRect(window);
                       EXPECT_NEAR(double(at144.right - at144.left) / (at96.right - at96.left), 1.5,
                                   0.1);
                       EXPECT_GE(at144.bottom - at144.top, at96.bottom - at96.top);
                       EXPECT_NEAR(double(FontHeight(TextOf(window))) / font96, 1.5, 0.15);
                       EXPECT_EQ(ControlText(TextOf(window)), ShownText(HowToPlayText(Form)));
                       ExpectEverythingShows(window, "at 144 dpi");
                       MoveToDpi(window, 96);
                   },
                   [&](HWND window) {
                       const RECT again = WindowRect(window);
                       EXPECT_EQ(again.right - again.left, at96.right - at96.left);
                       EXPECT_EQ(again.bottom - again.top, at96.bottom - at96.top);
                       PostKey(TextOf(window), VK_ESCAPE);
                   },
               });
    PressKey(Window, VK_F1);
    EXPECT_EQ(driver.StepsRun, 3u);
}

// The text is the system's own edit control: a screen reader reads its whole value, named by
// the label before it, read-only.
TEST_F(HowToPlayWindow, AScreenReaderReadsTheText) {
    TModalDriver driver(
        Title, {
                   [&](HWND window) {
                       TComReference<IAccessible> text;
                       ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(
                           TextOf(window), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                           reinterpret_cast<void**>(text.Receive())));
                       EXPECT_EQ(Read(&IAccessible::get_accValue, text.Get()),
                                 ShownText(HowToPlayText(Form)));
                       EXPECT_EQ(Read(&IAccessible::get_accName, text.Get()), L"Rules and keys:");
                       VARIANT self, role, state;
                       VariantInit(&self), VariantInit(&role), VariantInit(&state);
                       self.vt = VT_I4;
                       self.lVal = CHILDID_SELF;
                       text.Get()->get_accRole(self, &role);
                       text.Get()->get_accState(self, &state);
                       EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
                       EXPECT_TRUE(state.lVal & STATE_SYSTEM_READONLY);
                       PostKey(TextOf(window), VK_ESCAPE);
                   },
               });
    PressKey(Window, VK_F1);
    EXPECT_EQ(driver.StepsRun, 1u);
}
} // namespace
