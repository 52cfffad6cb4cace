// "Statistics…" in the game's window, with statistics made by hand, driven from inside its own
// loop (ModalDriver.h): its figures and pictures as a player and a screen reader meet them, at
// two densities and in a high-contrast scheme, and its keys.
#include <oleacc.h>

#include <array>
#include <functional>
#include <vector>

#include "GameWindowFixture.h"
#include "HistoryReading.h"
#include "Input.h"
#include "ModalDriver.h"
#include "Pixels.h"
#include "app/AboutMenu.h"
#include "app/HistoryMenu.h"
#include "app/SoundMenu.h"
#include "app/StatisticsMenu.h"
#include "platform/win32/access/Accessible.h"
#include "platform/win32/dialogs/DialogParts.h"
#include "platform/win32/dialogs/StatisticsWindow.h"
#include "platform/win32/paint/StatsCharts.h"
#include "stats/StatsPictures.h"
#include "stats/StatsText.h"
#include "support/SampleStats.h"

namespace {
struct TStatsDriver : TModalDriver {
    explicit TStatsDriver(std::vector<TModalStep> steps)
        : TModalDriver(L"Statistics", std::move(steps)) {}
};

// The sample's all time, and a shorter run of eight lines at x2 in this one: the two columns
// differ in every figure.
TStatistics TwoColumns() {
    TStatistics stats = FullStats();
    TStatsColumn& run = stats.Run;
    run = TStatsColumn{};
    run.Lines[7] = {240, 3840};
    run.Spins = 240, run.Bet = 3840, run.Won = 4100, run.Hits = 75;
    run.BiggestWin = 1600, run.LongestDry = 11, run.Dry = 4;
    run.DoubleGames = 6, run.DoubleGain = 320;
    run.Picks[AnyDealer] = {4, 1, 3};
    run.CoinsIn = 2000, run.PaidOut = 1500;
    return stats;
}

constexpr int FigureColumns = 1 + StatsColumnCount; // the name, then the values

HWND FiguresOf(HWND window) {
    return GetDlgItem(window, StatsListId);
}

TRow FigureHeadings(const TStatistics& stats) {
    const auto headings = StatsColumnHeadings(stats);
    return {L"Figure", Widen(headings[0]), Widen(headings[1])};
}

std::vector<TRow> FigureRows(const TStatistics& stats) {
    std::vector<TRow> rows;
    for (const TFigure& figure : StatsFigures(stats))
        rows.push_back({Widen(figure.Name), Widen(figure.Values[0]), Widen(figure.Values[1])});
    return rows;
}

std::wstring CreditSentenceOf(const TStatistics& stats) {
    return Widen(CreditSentence(CreditPicture(stats)));
}

std::wstring ReturnSentenceOf(const TStatistics& stats) {
    return Widen(ReturnSentence(ReturnPicture(stats, 0)));
}

class StatisticsWindow : public TGameWindowTest<> {
protected:
    StatisticsWindow() {
        AddSystemItems(Window, Form, Storage.Store.History, Storage.Store.Stats, Sounds);
    }
    TStatistics& Stats() { return Storage.Store.Stats; }
    void Choose() {
        SendMessageW(Window.Handle(), WM_SYSCOMMAND, SystemItemId(L"Stat&istics\u2026\tI"), 0);
    }
};

TEST_F(StatisticsWindow, HasAKeyOfItsOwnListedWithTheOthers) {
    for (const auto& control : Form.Controls())
        EXPECT_FALSE(control->Shortcut == StatisticsKey) << control->Name << " has the key too";
    EXPECT_FALSE(StatisticsKey == HistoryKey);
    EXPECT_FALSE(StatisticsKey == SoundKey);
    EXPECT_NE(KeysHelpText(Form).find("\nI\tStatistics\n"), std::string::npos)
        << KeysHelpText(Form);
}

struct TStatsCase {
    const char* Name;
    TStatistics (*Make)();
};

void PrintTo(const TStatsCase& c, std::ostream* out) {
    *out << c.Name;
}

class StatisticsShown : public StatisticsWindow, public testing::WithParamInterface<TStatsCase> {};

// Every figure a row, under the headings of its columns; each picture's text its sentence.
TEST_P(StatisticsShown, ListsEveryFigureInBothColumnsAndSaysEachPicture) {
    Stats() = GetParam().Make();
    TStatsDriver driver({
        [&](HWND window) {
            EXPECT_EQ(GetWindow(window, GW_OWNER), Window.Handle());
            EXPECT_FALSE(IsWindowEnabled(Window.Handle())) << "the game waits while it is up";
            const HWND list = FiguresOf(window);
            EXPECT_EQ(GetFocus(), list);
            EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & LVS_REPORT);
            EXPECT_EQ(ListHeadersOf(list, FigureColumns), FigureHeadings(Stats()));
            EXPECT_EQ(ListRowsOf(list, FigureColumns), FigureRows(Stats()));
            EXPECT_EQ(ControlText(GetDlgItem(window, StatsCreditId)), CreditSentenceOf(Stats()));
            EXPECT_EQ(ControlText(GetDlgItem(window, StatsReturnId)), ReturnSentenceOf(Stats()));
            EXPECT_EQ(WindowText(GetDlgItem(window, StatsCopyId)), L"Copy");
            EXPECT_EQ(WindowText(GetDlgItem(window, IDCANCEL)), L"Close");
            PostKey(list, VK_ESCAPE);
        },
    });
    Choose();
    EXPECT_EQ(driver.StepsRun, 1u);
    EXPECT_TRUE(driver.Closed()) << "Esc closes it";
    EXPECT_TRUE(IsWindowEnabled(Window.Handle()));
    EXPECT_EQ(GetActiveWindow(), Window.Handle()) << "the game's window is active again";
}

TStatistics NoStatistics() {
    return {};
}

const TStatsCase StatsCases[] = {
    {"TwoRuns", TwoColumns},
    {"NothingYet", NoStatistics},
};
INSTANTIATE_TEST_SUITE_P(Stats, StatisticsShown, testing::ValuesIn(StatsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StatisticsWindow, TheKeyIOpensItWhereverTheFocusIsAndAfterEscTheGameTakesKeysAgain) {
    Stats() = TwoColumns();
    SetFocus(Hwnd(Form.CoinButton(10)));
    TStatsDriver driver({
        [&](HWND window) { PostKey(GetFocus() ? GetFocus() : window, VK_ESCAPE); },
    });
    PressKey(Window, 'I');
    EXPECT_TRUE(driver.Opened);
    EXPECT_TRUE(driver.Closed());
    EXPECT_EQ(Form.Credit, 0) << "no coin went in";
    PressKey(Window, '1', true);
    EXPECT_EQ(Form.Credit, 10) << "Shift+1 puts in a coin of 10 again";
}

TEST_F(StatisticsWindow, CtrlCAndCopyPutEveryFigureAndBothSentencesOnTheClipboard) {
    Stats() = TwoColumns();
    const std::wstring whole = Widen(StatsText(Stats()));
    TStatsDriver driver({
        [&](HWND window) {
            EmptyTheClipboard();
            HoldCtrl(true);
            PostKey(FiguresOf(window), 'C');
        },
        [&](HWND window) {
            HoldCtrl(false);
            EXPECT_EQ(ClipboardText(), whole) << "Ctrl+C";
            EmptyTheClipboard();
            SendDlgItemMessageW(window, StatsCopyId, BM_CLICK, 0, 0);
            EXPECT_EQ(ClipboardText(), whole) << "Copy";
            PostKey(GetFocus(), VK_ESCAPE);
        },
    });
    Choose();
    HoldCtrl(false);
    EXPECT_EQ(driver.StepsRun, 2u);
    EXPECT_TRUE(driver.Closed());
}

struct TItemKey {
    const char* Name;
    char Key;
    const wchar_t* Title; // of the window it opens
};

void PrintTo(const TItemKey& c, std::ostream* out) {
    *out << c.Name;
}

class ItemKeyDuringASpin : public StatisticsWindow, public testing::WithParamInterface<TItemKey> {};

// The key of a window of the menu's, pressed while the reels turn, is dropped with every other
// key, not kept for afterwards.
TEST_P(ItemKeyDuringASpin, DoesNothing) {
    Press(Form.CoinButton(100));
    SpinDrawsTo(1, 1, 1);
    ASSERT_TRUE(Window.PressLater(*Form.ButtonStart));
    PostKey(Window.Handle(), static_cast<UINT>(GetParam().Key));
    TModalDriver driver(GetParam().Title, {[](HWND window) {
                            PostKey(GetFocus() ? GetFocus() : window, VK_ESCAPE);
                        }});
    Pump();
    Pump();
    EXPECT_EQ(Form.StartCount, 1) << "the spin ran";
    EXPECT_FALSE(driver.Opened);
}

const TItemKey ItemKeys[] = {
    {"H", 'H', L"Game history"},
    {"I", 'I', L"Statistics"},
};
INSTANTIATE_TEST_SUITE_P(Keys, ItemKeyDuringASpin, testing::ValuesIn(ItemKeys),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each picture beside the list, inside the window, and large enough to read.
void ExpectPicturesBesideTheList(HWND window, const std::string& where) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const RECT list = WindowRect(FiguresOf(window));
    for (const int id : {StatsCreditId, StatsReturnId}) {
        const RECT picture = WindowRect(GetDlgItem(window, id));
        RECT overlap{};
        EXPECT_TRUE(Inside(picture, client)) << where << ": picture " << id;
        EXPECT_FALSE(IntersectRect(&overlap, &picture, &list)) << where << ": picture " << id;
        EXPECT_GE(picture.right - picture.left, (list.right - list.left) / 3) << where << id;
        EXPECT_GE(picture.bottom - picture.top, (list.bottom - list.top) / 4) << where << id;
    }
}

// On a monitor of 144 pixels per inch the window takes the dialog's font at that density and
// grows around it, as far as the screen lets it; every figure still shows without scrolling,
// the pictures beside the list. Back at 96 it is as it was.
TEST_F(StatisticsWindow, At144DpiItGrowsAndStillShowsEveryFigure) {
    Stats() = TwoColumns();
    RECT at96{};
    const auto expectEverything = [&](HWND window, const std::string& where) {
        ExpectEveryCellShows(FiguresOf(window), FigureHeadings(Stats()), FigureRows(Stats()),
                             where);
        ExpectPicturesBesideTheList(window, where);
        EXPECT_TRUE(Inside(WindowRect(window), WorkArea(window))) << where;
    };
    TStatsDriver driver({
        [&](HWND window) {
            at96 = WindowRect(window);
            expectEverything(window, "at 96 dpi");
            MoveToDpi(window, 144);
        },
        [&](HWND window) {
            const RECT at144 = WindowRect(window);
            const double wider = double(at144.right - at144.left) / (at96.right - at96.left);
            const double taller = double(at144.bottom - at144.top) / (at96.bottom - at96.top);
            EXPECT_GT(wider, 1.2);
            EXPECT_NEAR(taller, 1.5, 0.2);
            expectEverything(window, "at 144 dpi");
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

// ---- The pictures' colours and density ---------------------------------------------------

// A scheme of high contrast, the system's for as long as it lives: the window's ground black,
// text yellow, selection cyan, grey text green.
class THighContrastScheme {
public:
    THighContrastScheme() {
        for (size_t i = 0; i < Elements.size(); ++i) FBefore[i] = GetSysColor(Elements[i]);
        SetSysColors(static_cast<int>(Elements.size()), Elements.data(), Colours.data());
    }
    ~THighContrastScheme() {
        SetSysColors(static_cast<int>(Elements.size()), Elements.data(), FBefore.data());
    }
    THighContrastScheme(const THighContrastScheme&) = delete;
    THighContrastScheme& operator=(const THighContrastScheme&) = delete;

    static constexpr std::array<int, 4> Elements = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
                                                    COLOR_GRAYTEXT};
    static constexpr std::array<COLORREF, 4> Colours = {RGB(0, 0, 0), RGB(255, 255, 0),
                                                        RGB(0, 255, 255), RGB(0, 255, 0)};

private:
    std::array<COLORREF, 4> FBefore{};
};

// Whether `pixel` is `colour` laid over `ground` with some coverage, as the edges of smoothed
// text are: each channel the same share of the way from the ground's to the colour's.
bool Blend(uint32_t pixel, uint32_t ground, uint32_t colour) {
    double share = -1;
    for (const int shift : {16, 8, 0}) {
        const int p = (pixel >> shift) & 0xFF, g = (ground >> shift) & 0xFF,
                  c = (colour >> shift) & 0xFF;
        if (c == g) {
            if (std::abs(p - g) > 2) return false;
            continue;
        }
        const double here = double(p - g) / (c - g);
        if (here < -0.01 || here > 1.01 || (share >= 0 && std::abs(here - share) > 0.02))
            return false;
        share = here;
    }
    return true;
}

// Every pixel of both pictures, as the screen shows them, is the scheme's: its ground, or its
// text, selection or grey text colour, whole or smoothed into the ground; and each of them is
// there.
TEST_F(StatisticsWindow, InHighContrastThePicturesTakeTheSystemsColours) {
    Stats() = TwoColumns();
    const THighContrastScheme scheme;
    TStatsDriver driver({
        [&](HWND window) {
            for (const int id : {StatsCreditId, StatsReturnId}) {
                const HWND picture = GetDlgItem(window, id);
                RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                const TPixels shot = ScreenNow(picture);
                const uint32_t ground = Rgb(scheme.Colours[0]);
                std::array<int, 4> whole{};
                int other = 0;
                for (const uint32_t pixel : shot.Data) {
                    bool known = false;
                    for (size_t c = 0; c < scheme.Colours.size(); ++c) {
                        whole[c] += pixel == Rgb(scheme.Colours[c]);
                        known = known || Blend(pixel, ground, Rgb(scheme.Colours[c]));
                    }
                    other += !known;
                }
                EXPECT_EQ(other, 0) << "picture " << id << ": pixels of other colours";
                EXPECT_GT(whole[0], int(shot.Data.size()) / 2) << "picture " << id << ": ground";
                for (size_t c = 1; c < whole.size(); ++c)
                    EXPECT_GT(whole[c], 20) << "picture " << id << ": colour " << c;
            }
            PostKey(GetFocus(), VK_ESCAPE);
        },
    });
    Choose();
    EXPECT_EQ(driver.StepsRun, 1u);
}

// The lines are drawn at the density's pixels: the credit's line two pixels thick at 96 per
// inch, three at 144, four at 192, with no mark on it.
class CreditLineAtDpi : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CreditLineAtDpi, IsAsThickAsTheDensityMakesIt) {
    const auto [dpi, thickness] = GetParam();
    TCreditPicture level;
    level.Points.assign(50, TCreditPoint{300, 0, 0});
    level.Lowest = level.Highest = 300;
    const TChartColours colours{0xFFFFFF, 0x000000, 0x0000FF, 0x808080};
    const int width = MulDiv(300, dpi, 96), height = MulDiv(150, dpi, 96);
    const TPixels shot = DrawToPixels(nullptr, width, height, [&](HDC dc) {
        DrawCreditChart(dc, {0, 0, width, height}, level, {colours, dpi, nullptr});
    });
    int drawn = 0;
    for (int y = 0; y < height; ++y) drawn += shot.At(width * 3 / 4, y) == Rgb(colours.Line);
    EXPECT_EQ(drawn, thickness) << "at " << dpi << " dpi";
}

INSTANTIATE_TEST_SUITE_P(Dpi, CreditLineAtDpi,
                         testing::Values(std::pair{96, 2}, std::pair{144, 3}, std::pair{192, 4}));

// ---- What a screen reader reads ------------------------------------------------------------

std::wstring Taken(BSTR text) {
    std::wstring kept = text ? text : L"";
    SysFreeString(text);
    return kept;
}

VARIANT ChildId(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

TComReference<IAccessible> ReaderObject(HWND control) {
    TComReference<IAccessible> object;
    EXPECT_HRESULT_SUCCEEDED(
        AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(object.Receive())));
    return object;
}

// Through oleacc in this process, as a reader asks: the list's object has one child for every
// value, in reading order, named by its figure and column with the value as its value, each
// where its cell is; a row's own id names the row's first value, as the list's events name the
// row. Each picture's object is named by its sentence.
TEST_F(StatisticsWindow, AScreenReaderReadsEachFigureAsNameAndValueAndEachPictureAsASentence) {
    Stats() = TwoColumns();
    const std::vector<TSpokenFigure> spoken = SpokenFigures(Stats());
    TStatsDriver driver({
        [&](HWND window) {
            const HWND list = FiguresOf(window);
            {
                const TComReference<IAccessible> figures = ReaderObject(list);
                ASSERT_TRUE(figures.Valid());
                long count = 0;
                ASSERT_HRESULT_SUCCEEDED(figures.Get()->get_accChildCount(&count));
                ASSERT_EQ(count, static_cast<long>(spoken.size()));
                std::vector<VARIANT> children(spoken.size());
                long got = 0;
                ASSERT_HRESULT_SUCCEEDED(
                    AccessibleChildren(figures.Get(), 0, count, children.data(), &got));
                ASSERT_EQ(got, count);
                const RECT listBox = WindowRect(list);
                for (size_t i = 0; i < spoken.size(); ++i) {
                    ASSERT_EQ(children[i].vt, VT_I4) << i;
                    BSTR name = nullptr, value = nullptr;
                    figures.Get()->get_accName(children[i], &name);
                    figures.Get()->get_accValue(children[i], &value);
                    EXPECT_EQ(Narrow(Taken(name)), spoken[i].Name) << i;
                    EXPECT_EQ(Narrow(Taken(value)), spoken[i].Value) << spoken[i].Name;
                    VARIANT role;
                    VariantInit(&role);
                    figures.Get()->get_accRole(children[i], &role);
                    EXPECT_EQ(role.lVal, ROLE_SYSTEM_STATICTEXT) << spoken[i].Name;
                    long left = 0, top = 0, width = 0, height = 0;
                    figures.Get()->accLocation(&left, &top, &width, &height, children[i]);
                    const RECT cell{left, top, left + width, top + height};
                    EXPECT_TRUE(width > 0 && height > 0 && Inside(cell, listBox)) << spoken[i].Name;
                }
                for (long row = 0; row < count / StatsColumnCount; ++row) {
                    BSTR name = nullptr;
                    figures.Get()->get_accName(ChildId(row + 1), &name);
                    EXPECT_EQ(Narrow(Taken(name)),
                              spoken[static_cast<size_t>(row * StatsColumnCount)].Name);
                }
            }
            const std::pair<int, std::wstring> pictures[] = {
                {StatsCreditId, CreditSentenceOf(Stats())},
                {StatsReturnId, ReturnSentenceOf(Stats())}};
            for (const auto& [id, sentence] : pictures) {
                const TComReference<IAccessible> picture = ReaderObject(GetDlgItem(window, id));
                ASSERT_TRUE(picture.Valid());
                BSTR name = nullptr;
                picture.Get()->get_accName(ChildId(CHILDID_SELF), &name);
                EXPECT_EQ(Taken(name), sentence) << "picture " << id;
            }
            PostKey(GetFocus(), VK_ESCAPE);
        },
    });
    Choose();
    EXPECT_EQ(driver.StepsRun, 1u);
}
} // namespace
