// "Sound" in the game window's system menu and its key M, added the way the program adds them,
// with the sounds the game asks for recorded and the choice kept in the in-memory registry.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "app/AboutMenu.h"
#include "app/SoundMenu.h"

namespace {

// The window, noting what it gives a screen reader to announce.
class TAnnouncingWindow : public TFormWindow {
public:
    using TFormWindow::TFormWindow;
    void Announce(const std::string& text) override {
        Announced.push_back(text);
        TFormWindow::Announce(text);
    }
    std::vector<std::string> Announced;
};

class SoundItem : public TGameWindowTest<TAnnouncingWindow> {
protected:
    SoundItem() {
        Sounds.Load();
        AddSystemItems(Window, Form, Storage.Store.History, Storage.Store.Stats, Sounds);
    }
    bool Checked() {
        const UINT state = GetMenuState(GetSystemMenu(Window.Handle(), FALSE),
                                        SystemItemId(L"S&ound\tM"), MF_BYCOMMAND);
        EXPECT_NE(state, static_cast<UINT>(-1)) << "no item";
        return (state & MF_CHECKED) != 0;
    }
    std::optional<TRegistryValue> Stored() {
        const auto& values = Storage.Registry.User.Values;
        const auto found = values.find(SoundValue);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    // A coin put in, and what the game asked to hear of it.
    std::string CoinHeard() {
        Speaker.Played.clear();
        Press(Form.CoinButton(10));
        return Heard(Speaker.Played);
    }
};

TEST_F(SoundItem, IsCheckedForANewPlayerAndItsKeyIsListed) {
    EXPECT_TRUE(Checked());
    EXPECT_EQ(CoinHeard(), "COIN");
    EXPECT_FALSE(Stored()) << "nothing is written until the player chooses";
    for (const auto& control : Form.Controls())
        EXPECT_FALSE(control->Shortcut == SoundKey) << control->Name << " has the key too";
    EXPECT_NE(KeysHelpText(Form).find("\nM\tSound on or off\n"), std::string::npos)
        << KeysHelpText(Form);
}

// The key and the menu item are two ways to the same switch.
struct TWay {
    const char* Name;
    bool Key; // else the menu item
};

void PrintTo(const TWay& way, std::ostream* os) {
    *os << way.Name;
}

class SoundSwitchedBy : public SoundItem, public testing::WithParamInterface<TWay> {
protected:
    void Flip() {
        if (GetParam().Key) {
            PressKey(Window, 'M');
            return;
        }
        SendMessageW(Window.Handle(), WM_SYSCOMMAND, SystemItemId(L"S&ound\tM"), 0);
        Pump();
    }
};

TEST_P(SoundSwitchedBy, ItGoesOffAndOnAgainAndIsKept) {
    Flip();
    EXPECT_FALSE(Checked());
    EXPECT_EQ(Window.Announced, (std::vector<std::string>{"sound off"}));
    EXPECT_EQ(Speaker.Hushes, 1) << "what plays stops at once";
    EXPECT_EQ(Stored(), (TRegistryValue{TValueType::Dword, {0, 0, 0, 0}}));
    EXPECT_EQ(CoinHeard(), "") << "quiet";
    EXPECT_EQ(Form.Credit, 10) << "the coin still counts";

    Flip();
    EXPECT_TRUE(Checked());
    EXPECT_EQ(Window.Announced, (std::vector<std::string>{"sound off", "credit 10", "sound on"}))
        << "the coin between is heard as the new credit";
    EXPECT_EQ(Stored(), (TRegistryValue{TValueType::Dword, {1, 0, 0, 0}}));
    EXPECT_EQ(CoinHeard(), "COIN");
}

INSTANTIATE_TEST_SUITE_P(Ways, SoundSwitchedBy,
                         testing::Values(TWay{"KeyM", true}, TWay{"MenuItem", false}),
                         [](const testing::TestParamInfo<TWay>& info) {
                             return std::string(info.param.Name);
                         });

// A later run shows the stored choice in its menu.
TEST(SoundItemAtStart, ShowsAStoredOffUnchecked) {
    THeadlessHost boot;
    TFixedRandom random;
    TMemoryStorage storage;
    storage.Registry.User.Exists = true;
    storage.Registry.User.Values[SoundValue] = {TValueType::Dword, {0, 0, 0, 0}};
    TRecordedSounds speaker;
    TSoundSwitch sounds(speaker, storage.Registry);
    TGameWindow form(boot, random, storage.Store, sounds);
    TFormWindow window(form, GetModuleHandleW(nullptr));
    sounds.Load();
    AddSoundItem(window, sounds);
    const HMENU menu = GetSystemMenu(window.Handle(), FALSE);
    const int last = GetMenuItemCount(menu) - 1;
    ASSERT_GE(last, 0);
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(last), MF_BYPOSITION) & MF_CHECKED, 0u);
}

} // namespace
