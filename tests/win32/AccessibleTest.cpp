// The window as a screen reader reads it: the client object from this thread and from a
// second process, its events and announcements, the keys of every button, high contrast.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "AccessEvents.h"
#include "GameProcess.h"
#include "GameWindowFixture.h"
#include "Input.h"
#include "Pixels.h"
#include "RecordedErrors.h"
#include "Waiting.h"
#include "app/GameWindow.h"
#include "app/Spoken.h"
#include "controls/Access.h"
#include "controls/HeadlessHost.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/form/FormWindow.h"
#include "platform/win32/paint/Painting.h"
#include "platform/win32/storage/Environment.h"
#include "store/MemoryStorage.h"
#include "support/AimSpin.h"
#include "support/FixedRandom.h"

namespace {

// The window's own record of what it announced, through the alert object a reader gets.
std::wstring AlertText(HWND window) {
    TComReference<IAccessible> alert;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_ALERT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(alert.Receive()))))
        return L"(no alert object)";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    alert.Get()->get_accName(self, &name);
    std::wstring text = name ? name : L"";
    SysFreeString(name);
    return text;
}

class Accessible : public TGameWindowTest<> {
protected:
    // Two coins of 10, eight lines at x2, and the draws of a spin that wins 630 on lines 1,
    // 2, 4, 6 and 8.
    void ReadyToWin() {
        Press(Form.CoinButton(10));
        Press(Form.CoinButton(10));
        Press(Form.LineButton(8));
        Press(Form.MulButton(2));
        SpinDrawsTo(17, 13, 10);
    }
    // That win, offered.
    void WinningSpin() {
        ReadyToWin();
        Press(Form.ButtonStart);
        ASSERT_EQ(Form.PendingWin, 630);
    }
    // A deal from the offered win: the dealer holds the nine of spades, card 1 the ace.
    void Deal() {
        for (int32_t card : {8 /* 9P */, 13 /* AP */, 14, 15, 16, 17}) Random.Push(card - 1);
        Press(Form.ButtonDouble);
        ASSERT_EQ(Form.Phase(), TPhase::AwaitPick);
    }
    void ChangeDpi(int dpi) {
        RECT now{};
        GetWindowRect(Window.Handle(), &now);
        SendMessageW(Window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&now));
        Pump();
    }
    // Where a reader must find an item on the screen: a button where its window is, anything
    // else where its controls are painted.
    RECT ScreenRectOf(const TAccessItem& item) {
        RECT box{};
        if (item.Role == TAccessRole::PushButton || item.Role == TAccessRole::Grouping) {
            GetWindowRect(Hwnd(const_cast<TControl*>(item.Parts.front())), &box);
            return box;
        }
        for (const TControl* part : item.Parts) {
            const TRect& b = part->BoundsRect();
            RECT r{b.Left, b.Top, b.Right, b.Bottom};
            if (IsRectEmpty(&box))
                box = r;
            else
                UnionRect(&box, &box, &r);
        }
        MapWindowPoints(Window.Handle(), nullptr, reinterpret_cast<POINT*>(&box), 2);
        return box;
    }
    // Runs the access client to its end, answering its calls meanwhile; its exit code.
    DWORD RunClient(const std::wstring& arguments, HANDLE ready = nullptr,
                    const std::function<void()>& whenReady = {}) {
        const TKernelHandle process = StartReader(arguments);
        if (!process.Valid()) {
            ADD_FAILURE() << "cannot start the access client: " << GetLastError();
            return 1000;
        }
        const DWORD deadline = GetTickCount() + HangBound;
        bool told = !ready;
        for (;;) {
            HANDLE waits[] = {process.Get(), ready};
            const DWORD got =
                MsgWaitForMultipleObjects(told ? 1 : 2, waits, FALSE, 100, QS_ALLINPUT);
            Pump();
            if (got == WAIT_OBJECT_0) break;
            if (!told && got == WAIT_OBJECT_0 + 1) {
                told = true;
                whenReady();
            }
            if (static_cast<LONG>(deadline - GetTickCount()) <= 0) {
                TerminateProcess(process.Get(), 1001);
                ADD_FAILURE() << "the access client did not end";
                break;
            }
        }
        DWORD code = 0;
        GetExitCodeProcess(process.Get(), &code);
        return code;
    }
    std::wstring OutputFile() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        return std::wstring(temp) + L"access_client.txt";
    }
    std::vector<std::vector<std::string>> ReadLines(const std::wstring& path) {
        std::ifstream in(Narrow(path), std::ios::binary);
        std::vector<std::vector<std::string>> lines;
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> fields;
            std::stringstream split(line);
            std::string field;
            while (std::getline(split, field, '\t')) fields.push_back(field);
            if (!line.empty() && line.back() == '\t') fields.push_back("");
            lines.push_back(fields);
        }
        return lines;
    }
    // Events of the window heard by a listener in another process while `act` runs, those of
    // kind `only` alone when given: kind, name, value, role, shortcut, window, object and
    // child of each.
    std::vector<std::vector<std::string>> HeardWhile(const std::function<void()>& act,
                                                     DWORD only = 0) {
        const std::wstring readyName =
            L"Local\\TarvelAccessReady" + std::to_wstring(GetCurrentProcessId());
        const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
        const DWORD code = RunClient(
            L"events " + std::to_wstring(reinterpret_cast<INT_PTR>(Window.Handle())) + L" \"" +
                OutputFile() + L"\" " + readyName + L" " + std::to_wstring(only),
            ready, [&] {
                act();
                Pump();
                NotifyWinEvent(AccessEventsEnd, Window.Handle(), OBJID_CLIENT, CHILDID_SELF);
            });
        CloseHandle(ready);
        EXPECT_EQ(code, 0u) << "the listener's exit code";
        return ReadLines(OutputFile());
    }
    // What a focus event heard names: "the window" itself, a button's own window ("button
    // ButtonTakeWin"), an item the game lists for a button ("item ButtonTakeWin").
    std::string Focused(const std::vector<std::string>& event) {
        if (event.size() < 8) return "unreadable";
        const auto window = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::stoll(event[5])));
        const long child = std::stol(event[7]);
        if (window == Window.Handle() && child == CHILDID_SELF) return "the window";
        for (const auto& control : Form.Controls()) {
            if (control->Kind != TControlKind::Button) continue;
            if (window == Hwnd(control.get())) return "button " + control->Name;
            if (window == Window.Handle() && child == Form.AccessId(*control))
                return "item " + control->Name;
        }
        return "something else: " + event[1];
    }
    // The focus events among those heard, each as Focused names it.
    std::vector<std::string> FocusHeard(const std::vector<std::vector<std::string>>& heard) {
        std::vector<std::string> focused;
        for (const auto& event : heard)
            if (!event.empty() && event[0] == std::to_string(EVENT_OBJECT_FOCUS))
                focused.push_back(Focused(event));
        return focused;
    }
    // The alerts heard, by their text.
    static std::vector<std::string>
    AlertsHeard(const std::vector<std::vector<std::string>>& heard) {
        std::vector<std::string> said;
        for (const auto& event : heard)
            if (event.size() >= 2 && event[0] == std::to_string(EVENT_SYSTEM_ALERT))
                said.push_back(event[1]);
        return said;
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// The role a reader must hear for an item, by what it shows: a button, a group's frame, a
// card or a reel's symbol (pictures), or text.
long ExpectedRole(const TGameWindow& form, const TAccessItem& item) {
    if (item.Parts.empty()) return -1;
    const TControl* shown = item.Parts.front();
    for (int reel = 1; reel <= 3; ++reel)
        for (int row = 1; row <= 3; ++row)
            if (shown == form.Cell(reel, row)) return ROLE_SYSTEM_GRAPHIC;
    switch (shown->Kind) {
    case TControlKind::Button:
        return ROLE_SYSTEM_PUSHBUTTON;
    case TControlKind::GroupBox:
        return ROLE_SYSTEM_GROUPING;
    case TControlKind::Image:
        return ROLE_SYSTEM_GRAPHIC;
    case TControlKind::Label:
        return ROLE_SYSTEM_STATICTEXT;
    }
    return -1;
}

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

class AccessibleAtDpi : public Accessible, public testing::WithParamInterface<int> {};
} // namespace

// From this thread, as the window's own process reads it: every listed item with its name,
// role and place on the screen, buttons where their windows are.
TEST_P(AccessibleAtDpi, TheClientObjectListsEveryVisibleControlInPlace) {
    ChangeDpi(GetParam());
    WinningSpin();
    TComReference<IAccessible> client;
    ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(
        Window.Handle(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
        reinterpret_cast<void**>(client.Receive())));
    const std::vector<TAccessItem> items = Form.AccessItems();
    long count = 0;
    ASSERT_HRESULT_SUCCEEDED(client.Get()->get_accChildCount(&count));
    ASSERT_EQ(count, static_cast<long>(items.size()));
    for (long i = 1; i <= count; ++i) {
        const TAccessItem& item = items[static_cast<size_t>(i - 1)];
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = item.Id;
        BSTR name = nullptr;
        ASSERT_HRESULT_SUCCEEDED(client.Get()->get_accName(child, &name));
        EXPECT_EQ(Narrow(name ? name : L""), item.Name) << i;
        SysFreeString(name);
        VARIANT role;
        VariantInit(&role);
        client.Get()->get_accRole(child, &role);
        EXPECT_EQ(role.lVal, ExpectedRole(Form, item)) << item.Name;
        long left = 0, top = 0, width = 0, height = 0;
        client.Get()->accLocation(&left, &top, &width, &height, child);
        const RECT got{left, top, left + width, top + height}, want = ScreenRectOf(item);
        EXPECT_TRUE(EqualRect(&got, &want))
            << item.Name << ": " << Describe(got) << " against " << Describe(want);
    }
}

// From a second process, as a screen reader reads it.
TEST_P(AccessibleAtDpi, ASecondProcessReadsTheSameTree) {
    ChangeDpi(GetParam());
    WinningSpin();
    const DWORD code =
        RunClient(L"tree " + std::to_wstring(reinterpret_cast<INT_PTR>(Window.Handle())) + L" \"" +
                  OutputFile() + L"\"");
    ASSERT_EQ(code, 0u);
    const auto lines = ReadLines(OutputFile());
    const std::vector<TAccessItem> items = Form.AccessItems();
    ASSERT_EQ(lines.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const TAccessItem& item = items[i];
        ASSERT_EQ(lines[i].size(), 9u) << i;
        EXPECT_EQ(std::stol(lines[i][8]), item.Id) << item.Name;
        EXPECT_EQ(std::stol(lines[i][0]), ExpectedRole(Form, item)) << item.Name;
        EXPECT_EQ(lines[i][1], item.Name);
        EXPECT_EQ(lines[i][2], item.Value) << item.Name;
        EXPECT_EQ(lines[i][3], item.Shortcut) << item.Name;
        const RECT want = ScreenRectOf(item);
        const long left = std::stol(lines[i][4]), top = std::stol(lines[i][5]);
        const RECT got{left, top, left + std::stol(lines[i][6]), top + std::stol(lines[i][7])};
        EXPECT_TRUE(EqualRect(&got, &want))
            << item.Name << ": " << Describe(got) << " against " << Describe(want);
    }
    // What a sighted player sees after this spin, spot-checked by hand.
    auto find = [&](const std::string& name) -> const std::vector<std::string>* {
        for (const auto& line : lines)
            if (line.size() > 1 && line[1] == name) return &line;
        return nullptr;
    };
    ASSERT_NE(find("Credit"), nullptr);
    EXPECT_EQ((*find("Credit"))[2], "4");
    ASSERT_NE(find("Take Win"), nullptr);
    EXPECT_EQ((*find("Take Win"))[3], "T");
    EXPECT_NE(find("500 руб."), nullptr);
    EXPECT_EQ(find("START"), nullptr) << "hidden after a win";
}

INSTANTIATE_TEST_SUITE_P(Dpi, AccessibleAtDpi, testing::Values(96, 144));

TEST_F(Accessible, ACoinIsHeardAsTheNewCredit) {
    const auto heard = HeardWhile([this] { Press(Form.CoinButton(50)); }, EVENT_OBJECT_VALUECHANGE);
    bool credit = false;
    for (const auto& event : heard)
        credit =
            credit || (event.size() >= 3 && event[0] == std::to_string(EVENT_OBJECT_VALUECHANGE) &&
                       event[1] == "Credit" && event[2] == "50");
    std::string all;
    for (const auto& event : heard)
        for (const auto& field : event) all += field + (&field == &event.back() ? "\n" : " | ");
    EXPECT_TRUE(credit) << "heard:\n" << all;
}

TEST_F(Accessible, ASpinIsAnnouncedWithItsNineSymbolsAndItsWin) {
    ReadyToWin();
    std::string expected;
    const auto said = AlertsHeard(HeardWhile(
        [&] {
            Press(Form.ButtonStart);
            expected = SpinAnnouncement(Form, Form);
        },
        EVENT_SYSTEM_ALERT));
    EXPECT_NE(expected.find(": win 630 on lines 1, 2, 4, 6 and 8"), std::string::npos) << expected;
    EXPECT_NE(expected.find("JP"), std::string::npos) << expected;
    ASSERT_EQ(said.size(), 1u) << Joined(said);
    EXPECT_EQ(said[0], expected);
    EXPECT_EQ(Narrow(AlertText(Window.Handle())), expected) << "read in this process too";
}

TEST_F(Accessible, APickIsAnnouncedWithBothCardsAndTheResult) {
    WinningSpin();
    Deal();
    EXPECT_EQ(Narrow(AlertText(Window.Handle())),
              "dealer's card: nine of spades; pick a card with 1 to 5");
    const auto heard = HeardWhile([&] { PressKey(Window, '1'); }, EVENT_SYSTEM_ALERT);
    std::string said;
    for (const auto& event : heard)
        if (event.size() >= 2 && event[0] == std::to_string(EVENT_SYSTEM_ALERT)) said = event[1];
    EXPECT_EQ(said, "ace of spades against the nine: won, stake 1,260");
}

// What a reader in this process finds the window's items named, in its order.
std::vector<std::string> ItemNames(HWND window) {
    TComReference<IAccessible> client;
    std::vector<std::string> names;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(client.Receive()))))
        return names;
    long count = 0;
    client.Get()->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<size_t>(std::max(count, 0L)));
    long got = 0;
    if (count > 0) AccessibleChildren(client.Get(), 0, count, children.data(), &got);
    children.resize(static_cast<size_t>(got));
    for (VARIANT& child : children) {
        BSTR name = nullptr;
        if (SUCCEEDED(client.Get()->get_accName(child, &name)))
            names.push_back(Narrow(name ? name : L""));
        SysFreeString(name);
        VariantClear(&child);
    }
    return names;
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The double panel's line above the cards, as the window shows it to a reader: how to pick
// while the pick is awaited, then what the pick did.
TEST_F(Accessible, TheLineAboveTheCardsSaysHowToPickAndThenWhatThePickDid) {
    WinningSpin();
    Deal();
    const std::vector<std::string> dealt = ItemNames(Window.Handle());
    EXPECT_TRUE(Lists(dealt, "Pick a card: click it or press 1 to 5")) << dealt.size();
    PressKey(Window, '1'); // the ace against the nine
    const std::vector<std::string> picked = ItemNames(Window.Handle());
    EXPECT_TRUE(Lists(picked, "Won: the stake is doubled")) << picked.size();
    EXPECT_FALSE(Lists(picked, "Pick a card: click it or press 1 to 5"));
}

// The default action a reader offers presses the button as a click does.
TEST_F(Accessible, TheDefaultActionPressesAButtonAndPicksACard) {
    TComReference<IAccessible> client;
    ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(
        Window.Handle(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
        reinterpret_cast<void**>(client.Receive())));
    auto act = [&](const std::string& name) {
        const auto items = Form.AccessItems();
        for (const TAccessItem& item : items)
            if (item.Name == name) {
                VARIANT child;
                VariantInit(&child);
                child.vt = VT_I4;
                child.lVal = item.Id;
                EXPECT_HRESULT_SUCCEEDED(client.Get()->accDoDefaultAction(child)) << name;
                Pump();
                return;
            }
        ADD_FAILURE() << "no " << name;
    };
    act("100 руб.");
    EXPECT_EQ(Form.Credit, 100);
    act("Line 8");
    act("x2");
    SpinDrawsTo(17, 13, 10);
    act("START");
    EXPECT_EQ(Form.PendingWin, 630);
    for (int32_t card : {8, 13, 14, 15, 16, 17}) Random.Push(card - 1);
    act("Double");
    act("card 1: face down");
    EXPECT_EQ(Form.Stake, 1260);
    act("Take Win");
    EXPECT_EQ(Form.Credit, 100 - 16 + 1260);
}

TEST_F(Accessible, ObjectsAreDisconnectedWhenTheWindowGoes) {
    TComReference<IAccessible> client;
    ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(
        Window.Handle(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
        reinterpret_cast<void**>(client.Receive())));
    long count = 0;
    EXPECT_HRESULT_SUCCEEDED(client.Get()->get_accChildCount(&count));
    EXPECT_GT(count, 0);
    DestroyWindow(Window.Handle());
    EXPECT_HRESULT_FAILED(client.Get()->get_accChildCount(&count));
}

// Caught the focus resting on the window between START, hidden first, and Take Win, shown
// after it: a reader heard the window's name between the two.
TEST_F(Accessible, AWinMovesTheFocusFromStartStraightToTakeWinWithItsKey) {
    Press(Form.CoinButton(10));
    SpinDrawsTo(17, 13, 10); // line 1 pays 200
    SetFocus(Hwnd(Form.ButtonStart));
    const auto heard = HeardWhile([this] { PressKey(Window, 'S'); }, EVENT_OBJECT_FOCUS);
    ASSERT_EQ(Form.Phase(), TPhase::WinOffer);
    const auto focused = FocusHeard(heard);
    for (const std::string& thing : focused)
        EXPECT_TRUE(thing == "button ButtonTakeWin" || thing == "item ButtonTakeWin")
            << thing << " among" << Joined(focused);
    bool named = false;
    for (const auto& event : heard)
        named = named || (event.size() >= 8 && Focused(event) == "item ButtonTakeWin" &&
                          event[1] == "Take Win" && event[4] == "T");
    EXPECT_TRUE(named) << "the game's own focus event, with the name and the key, among"
                       << Joined(focused);
}

// Caught a deal that moved the focus to the window, to Take Win and to the window again. A
// waiting deal shows no button, so the window holds the focus then, once; every other focus a
// reader hears is a button, and the game names the last one with its key.
TEST_F(Accessible, ADealHoldsTheFocusOnTheWindowOnceAndElsewhereOnButtons) {
    WinningSpin();
    SetFocus(Hwnd(Form.ButtonTakeWin));
    for (int32_t card : {8 /* 9P */, 13 /* AP */, 14, 15, 16, 17}) Random.Push(card - 1);
    const auto heard = HeardWhile(
        [this] {
            PressKey(Window, 'D');
            PressKey(Window, '1'); // the ace against the nine
            PressKey(Window, 'T');
        },
        EVENT_OBJECT_FOCUS);
    ASSERT_EQ(Form.Phase(), TPhase::Ready);
    const auto focused = FocusHeard(heard);
    int window = 0;
    for (const std::string& thing : focused) {
        window += thing == "the window";
        EXPECT_TRUE(thing == "the window" || thing.rfind("button ", 0) == 0 ||
                    thing.rfind("item ", 0) == 0)
            << thing << " among" << Joined(focused);
    }
    EXPECT_EQ(window, 1) << Joined(focused);
    bool named = false;
    for (const auto& event : heard)
        named = named || (event.size() >= 8 && Focused(event) == "item ButtonStart" &&
                          event[1] == "START" && event[4] == "S");
    EXPECT_TRUE(named) << "START, with its key, among" << Joined(focused);
}

TEST_F(Accessible, ADoubledWinTakenIsAnnouncedWithTheNewCredit) {
    WinningSpin(); // a credit of 4 and a win of 630
    Deal();
    PressKey(Window, '1'); // the ace against the nine: a stake of 1,260
    const auto said =
        AlertsHeard(HeardWhile([this] { PressKey(Window, 'T'); }, EVENT_SYSTEM_ALERT));
    ASSERT_EQ(said.size(), 1u) << Joined(said);
    EXPECT_EQ(said[0], "took 1,260, credit 1,264");
}

namespace {
// The machine as a kept id could change it.
std::string Snapshot(const TGameWindow& form) {
    return "credit " + std::to_string(form.Credit) + ", paid in " + std::to_string(form.PayIn) +
           ", lines " + std::to_string(form.Line) + " x " + std::to_string(form.Mul) + ", stake " +
           std::to_string(form.Stake) + ", spins " + std::to_string(form.StartCount) + ", phase " +
           std::to_string(static_cast<int>(form.Phase()));
}

struct TKeptCase {
    const char* What;
    void (*Arrange)(Accessible&); // before the reader takes the id
    const char* Control;          // the reader keeps the child it finds in its middle
    const char* Name;             // the child's name then
    void (*Change)(Accessible&);  // after it took the id
    HRESULT Result;
};
void PrintTo(const TKeptCase& c, std::ostream* out) {
    *out << c.What;
}
} // namespace

class KeptId : public Accessible, public testing::WithParamInterface<TKeptCase> {
public:
    static void Offered(Accessible& t) { static_cast<KeptId&>(t).WinningSpin(); }
    static void Taken(Accessible& t) {
        static_cast<KeptId&>(t).Press(static_cast<KeptId&>(t).Form.ButtonTakeWin);
    }
    static void Dealt(Accessible& t) {
        static_cast<KeptId&>(t).WinningSpin();
        static_cast<KeptId&>(t).Deal();
    }
    static void Picked(Accessible& t) { PressKey(static_cast<KeptId&>(t).Window, '1'); }
};

// Caught from a reader's process: the id of "Take Win", invoked again once the win was taken,
// put a coin in, and a card's, invoked once the pick was shown, answered that it was done. An
// id kept across a change of phase reaches its own control or nothing, and the reader is told
// (every phase against every other is tried natively).
TEST_P(KeptId, InvokedAfterThePhaseChangedChangesNothing) {
    const TKeptCase& c = GetParam();
    c.Arrange(*this);
    const std::wstring stem = L"Local\\TarvelKept" + std::to_wstring(GetCurrentProcessId());
    const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, (stem + L"Ready").c_str());
    const HANDLE go = CreateEventW(nullptr, TRUE, FALSE, (stem + L"Go").c_str());
    const auto items = Form.AccessItems();
    const TAccessItem* kept = ListedItem(items, Form.AccessId(*Form.FindControl(c.Control)));
    ASSERT_NE(kept, nullptr) << c.What;
    const RECT box = ScreenRectOf(*kept);
    std::string before;
    const DWORD code = RunClient(
        L"keep " + std::to_wstring(reinterpret_cast<INT_PTR>(Window.Handle())) + L" \"" +
            OutputFile() + L"\" " + std::to_wstring((box.left + box.right) / 2) + L" " +
            std::to_wstring((box.top + box.bottom) / 2) + L" " + stem + L"Ready " + stem + L"Go",
        ready, [&] {
            c.Change(*this);
            before = Snapshot(Form);
            SetEvent(go);
        });
    CloseHandle(ready);
    CloseHandle(go);
    const auto lines = ReadLines(OutputFile());
    ASSERT_EQ(code, 0u) << c.What << ": the client's exit code; it wrote"
                        << (lines.empty() || lines[0].empty() ? "" : " " + lines[0][0]);
    ASSERT_EQ(lines.size(), 1u) << c.What;
    ASSERT_EQ(lines[0].size(), 3u) << c.What;
    EXPECT_EQ(lines[0][2], c.Name) << c.What << ": the child taken";
    EXPECT_EQ(static_cast<HRESULT>(std::stoul(lines[0][0], nullptr, 16)), c.Result) << c.What;
    Pump();
    EXPECT_EQ(Snapshot(Form), before) << c.What;
}

const TKeptCase KeptCases[] = {
    {"Take Win, once the win was taken", KeptId::Offered, "ButtonTakeWin", "Take Win",
     KeptId::Taken, E_INVALIDARG},
    {"a card, once the pick is shown", KeptId::Dealt, "Card2", "card 1: face down", KeptId::Picked,
     DISP_E_MEMBERNOTFOUND},
};
INSTANTIATE_TEST_SUITE_P(Reader, KeptId, testing::ValuesIn(KeptCases));

namespace {
struct TKeyCase {
    const char* What;
    void (*Arrange)(Accessible&); // nullptr: a fresh machine with a credit of 20
    UINT Key;
    bool Ctrl, Shift;
    // The machine's fields afterwards, and its phase.
    int32_t Credit, Line, Mul;
    TPhase Phase;
};
void PrintTo(const TKeyCase& c, std::ostream* out) {
    *out << c.What;
}
// Play without a screen reader makes no accessible object and starts no OLE, so a start
// pays nothing for them; a reader that asks then hears the last announcement.
TEST_F(Accessible, NothingIsMadeForAReaderUntilOneAsks) {
    WinningSpin();
    Pump();
    EXPECT_FALSE(Window.AccessibleMade());
    const std::wstring heard = AlertText(Window.Handle());
    EXPECT_NE(heard.find(L"630"), std::wstring::npos) << Narrow(heard);
    EXPECT_TRUE(Window.AccessibleMade());
}

} // namespace

class AccessKeys : public Accessible, public testing::WithParamInterface<TKeyCase> {
public:
    static void Draws(Accessible& t) {
        for (int32_t d : {0, 0, 0}) static_cast<AccessKeys&>(t).Random.Push(d);
    }
    static void Offered(Accessible& t) { static_cast<AccessKeys&>(t).WinningSpin(); }
    static void OfferedWithCards(Accessible& t) {
        Offered(t);
        for (int32_t card : {8, 13, 14, 15, 16, 17})
            static_cast<AccessKeys&>(t).Random.Push(card - 1);
    }
    static void Dealt(Accessible& t) {
        static_cast<AccessKeys&>(t).WinningSpin();
        static_cast<AccessKeys&>(t).Deal();
    }
    static void Picked(Accessible& t) {
        Dealt(t);
        PressKey(static_cast<AccessKeys&>(t).Window, '1');
        for (int32_t card : {8, 13, 14, 15, 16, 17})
            static_cast<AccessKeys&>(t).Random.Push(card - 1);
    }
};

// Every key does its button's work, wherever the focus is, and nothing while its button is
// hidden.
TEST_P(AccessKeys, DoItsButtonsWork) {
    const TKeyCase& c = GetParam();
    Press(Form.CoinButton(10));
    Press(Form.CoinButton(10));
    if (c.Arrange) c.Arrange(*this);
    SetFocus(Window.Handle()); // not on a button: the keys work from anywhere
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = c.Ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    PressKey(Window, c.Key, c.Shift);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(Form.Credit, c.Credit);
    EXPECT_EQ(Form.Line, c.Line);
    EXPECT_EQ(Form.Mul, c.Mul);
    EXPECT_EQ(Form.Phase(), c.Phase);
}

const TKeyCase KeyCases[] = {
    {"3 plays three lines", nullptr, '3', false, false, 20, 3, 1, TPhase::Ready},
    {"number pad 8 plays eight lines", nullptr, VK_NUMPAD8, false, false, 20, 8, 1, TPhase::Ready},
    {"Ctrl+4 sets x4", nullptr, '4', true, false, 20, 1, 4, TPhase::Ready},
    {"Shift+2 puts in 50", nullptr, '2', false, true, 70, 1, 1, TPhase::Ready},
    {"Shift+4 puts in 500", nullptr, '4', false, true, 520, 1, 1, TPhase::Ready},
    {"P pays out", nullptr, 'P', false, false, 0, 1, 1, TPhase::Ready},
    {"S spins", AccessKeys::Draws, 'S', false, false, 19, 1, 1, TPhase::Ready},
    {"D without a win does nothing", nullptr, 'D', false, false, 20, 1, 1, TPhase::Ready},
    {"T without a win does nothing", nullptr, 'T', false, false, 20, 1, 1, TPhase::Ready},
    {"T takes the win", AccessKeys::Offered, 'T', false, false, 24 + 630, 8, 2, TPhase::Ready},
    {"D doubles the win", AccessKeys::OfferedWithCards, 'D', false, false, 24, 8, 2,
     TPhase::AwaitPick},
    {"S with a win offered does nothing", AccessKeys::Offered, 'S', false, false, 24, 8, 2,
     TPhase::WinOffer},
    {"2 in a deal picks, not a line", AccessKeys::Dealt, '2', false, false, 24, 8, 2,
     TPhase::PickShown},
    {"Ctrl+3 in a deal does nothing", AccessKeys::Dealt, '3', true, false, 24, 8, 2,
     TPhase::AwaitPick},
    {"T in a deal does nothing", AccessKeys::Dealt, 'T', false, false, 24, 8, 2, TPhase::AwaitPick},
    {"P in a deal does nothing", AccessKeys::Dealt, 'P', false, false, 24, 8, 2, TPhase::AwaitPick},
    {"T after the pick takes the stake", AccessKeys::Picked, 'T', false, false, 24 + 1260, 8, 2,
     TPhase::Ready},
    {"D after the pick deals again", AccessKeys::Picked, 'D', false, false, 24, 8, 2,
     TPhase::AwaitPick},
};
INSTANTIATE_TEST_SUITE_P(Keys, AccessKeys, testing::ValuesIn(KeyCases));

// In high contrast, labels take the system's colours: a reel cell the window's, a winning
// one the selection's, a caption on the form the button text's.
TEST_F(Accessible, HighContrastPaintsLabelsInTheSystemsColours) {
    WinningSpin();
    SetHighContrastQuery([] { return true; });
    const TPixels shot = RenderForm(Form);
    SetHighContrastQuery(nullptr);
    const TLabel* plain = Form.Cell(2, 3); // the one cell on no winning line
    const TLabel* won = Form.Cell(1, 1);
    EXPECT_EQ(shot.At(plain->Left() + 1, plain->Top() + 1), Rgb(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(shot.At(won->Left() + 1, won->Top() + 1), Rgb(GetSysColor(COLOR_HIGHLIGHT)));
    const TLabel* credit = Form.LabelCredit;
    EXPECT_GT(shot.Count(credit->Left(), credit->Top(), credit->BoundsRect().Right,
                         credit->BoundsRect().Bottom, Rgb(GetSysColor(COLOR_BTNTEXT))),
              10);
    const TLabel* pays = Form.PayRow(1); // blue on grey without high contrast
    EXPECT_GT(shot.Count(pays->Left(), pays->Top(), pays->BoundsRect().Right,
                         pays->BoundsRect().Bottom, Rgb(GetSysColor(COLOR_BTNTEXT))),
              10);
    EXPECT_EQ(shot.Count(pays->Left(), pays->Top(), pays->BoundsRect().Right,
                         pays->BoundsRect().Bottom, Rgb(GetSysColor(COLOR_HIGHLIGHT))),
              0);
}
