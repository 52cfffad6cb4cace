// "About Tarvel…" in the game window's system menu, added the way the program adds it.
#include <gtest/gtest.h>

#include <sstream>

#include "app/About.h"
#include "app/AboutMenu.h"
#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/form/FormWindow.h"
#include "store/MemoryStorage.h"
#include "support/FixedRandom.h"

namespace {
struct TShownAbout {
    HWND Owner;
    std::wstring Text, Title;
};
std::vector<TShownAbout>& ShownAbout() {
    static std::vector<TShownAbout> shown;
    return shown;
}
void RecordAbout(HWND owner, const std::wstring& text, const std::wstring& title) {
    ShownAbout().push_back({owner, text, title});
}

std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return text;
}

class AboutMenu : public testing::Test {
protected:
    AboutMenu() : Form(Boot, Random, Storage.Store), Window(Form, GetModuleHandleW(nullptr)) {
        ShownAbout().clear();
        SetAboutBox(RecordAbout); // a real box would wait for a user nobody has under Xvfb
    }
    ~AboutMenu() override { SetAboutBox(nullptr); }

    THeadlessHost Boot;
    TFixedRandom Random;
    TMemoryStorage Storage;
    TGameWindow Form;
    TFormWindow Window;
};
} // namespace

TEST_F(AboutMenu, IsTheLastItemOfTheSystemMenuAndLeavesTheClientAreaAlone) {
    RECT before{}, after{};
    GetClientRect(Window.Handle(), &before);
    AddAboutItem(Window);
    GetClientRect(Window.Handle(), &after);

    const HMENU menu = GetSystemMenu(Window.Handle(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    EXPECT_EQ(ItemText(menu, count - 1), L"About &Tarvel\u2026");
    EXPECT_TRUE(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1))
        << "the system's own items stay";
    EXPECT_EQ(GetMenu(Window.Handle()), nullptr) << "no menu bar";
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_TRUE(ShownAbout().empty());
}

TEST_F(AboutMenu, ChoosingItShowsTheVersionAndTheReturns) {
    AddAboutItem(Window);
    const HMENU menu = GetSystemMenu(Window.Handle(), FALSE);
    const UINT id = GetMenuItemID(menu, GetMenuItemCount(menu) - 1);
    SendMessageW(Window.Handle(), WM_SYSCOMMAND, id, 0);
    ASSERT_EQ(ShownAbout().size(), 1u);
    EXPECT_EQ(ShownAbout()[0].Owner, Window.Handle());
    EXPECT_EQ(ShownAbout()[0].Title, L"About Tarvel");
    EXPECT_EQ(Narrow(ShownAbout()[0].Text), AboutText());
    EXPECT_NE(ShownAbout()[0].Text.find(L"8 lines:\t171.67 %"), std::wstring::npos);
}

TEST_F(AboutMenu, KeysComesAfterAboutAndListsEveryButtonsKey) {
    AddAboutItem(Window);
    AddKeysItem(Window, Form);
    const HMENU menu = GetSystemMenu(Window.Handle(), FALSE);
    const int count = GetMenuItemCount(menu);
    EXPECT_EQ(ItemText(menu, count - 2), L"About &Tarvel\u2026");
    EXPECT_EQ(ItemText(menu, count - 1), L"&Keys\u2026");
    SendMessageW(Window.Handle(), WM_SYSCOMMAND, GetMenuItemID(menu, count - 1), 0);
    ASSERT_EQ(ShownAbout().size(), 1u);
    EXPECT_EQ(ShownAbout()[0].Owner, Window.Handle());
    const std::string text = Narrow(ShownAbout()[0].Text);
    EXPECT_EQ(text, KeysHelpText(Form));
    for (const char* line : {"S\tSTART", "Ctrl+6\tx6", "Shift+4\t500 руб.", "T\tTake Win",
                             "T\tReturn", "H\tGame history"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

// Caught a box whose second column wandered: a message box puts a tab's text at the next stop
// of eight average characters of its font, and captions before the tab ("Game history", "500
// руб.") passed the first stop where others did not. Every text before a tab now ends short
// of the first stop, in the font the system gives message boxes.
TEST_F(AboutMenu, TheKeysBoxHasItsColumnsAligned) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const TGdiObject<HFONT> font(CreateFontIndirectW(&metrics.lfMessageFont));
    ASSERT_NE(font.Get(), nullptr);
    const TWindowDC screen(nullptr);
    const TSelection selected(screen.Get(), font.Get());
    TEXTMETRICW measure{};
    ASSERT_TRUE(GetTextMetricsW(screen.Get(), &measure));
    const int stop = 8 * measure.tmAveCharWidth;
    std::wstringstream lines(Widen(KeysHelpText(Form)));
    bool widest = false; // the longest caption, which the old order put past the stop
    for (std::wstring line; std::getline(lines, line);) {
        const size_t tab = line.find(L'\t');
        if (tab == std::wstring::npos) continue;
        SIZE size{};
        GetTextExtentPoint32W(screen.Get(), line.c_str(), static_cast<int>(tab), &size);
        EXPECT_LT(size.cx, stop) << Narrow(line) << ": " << size.cx << " of " << stop << " pixels";
        widest = widest || line.find(L"Game history") != std::wstring::npos;
    }
    EXPECT_TRUE(widest) << KeysHelpText(Form);
}
