// The game's window on the real Win32 host, started as a fresh machine from in-memory stores
// with scripted draws; any error box shown during a test fails it. Its animations take no
// time: each step's pause still comes, in the same place, but the clock only moves when
// waited on. The pace itself is measured by the pacer's own tests and the spin benchmark.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Input.h"
#include "InstantClock.h"
#include "RecordedErrors.h"
#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/form/FormWindow.h"
#include "sound/SoundChoice.h"
#include "store/MemoryStorage.h"
#include "support/AimSpin.h"
#include "support/FixedRandom.h"
#include "support/RecordedSounds.h"

// The window moved to a monitor of `dpi` pixels per inch, as the system tells it.
inline void ChangeDpi(TFormWindow& window, int dpi) {
    RECT now{};
    GetWindowRect(window.Handle(), &now);
    SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&now));
    ProcessPendingMessages(window);
}

template <typename TWindow = TFormWindow> class TGameWindowTest : public testing::Test {
protected:
    TGameWindowTest()
        : Form(Boot, Random, Storage.Store, Sounds),
          Window(Form, GetModuleHandleW(nullptr), Clock) {
        RecordedErrors().clear();
        // Start-up of a fresh machine: three stops, then the silent spin's three draws.
        for (int32_t d : {19, 19, 19, 0, 0, 0}) Random.Push(d);
        Form.DoCreate();
        Window.ShowCentred();
        Pump();
    }
    void TearDown() override {
        for (const auto& error : RecordedErrors())
            ADD_FAILURE() << "error shown: " << Narrow(error.Text);
    }
    void Pump() { ProcessPendingMessages(Window); }
    HWND Hwnd(TControl* control) { return Window.HandleOf(*control); }
    void Press(TButton* button) {
        ASSERT_TRUE(IsWindowVisible(Hwnd(button))) << button->Name;
        PressButton(Window, *button);
    }
    // The id of the window's system menu item with this text.
    UINT SystemItemId(const std::wstring& text) {
        const HMENU menu = GetSystemMenu(Window.Handle(), FALSE);
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t item[128] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), item, 128, MF_BYPOSITION);
            if (text == item) return GetMenuItemID(menu, i);
        }
        ADD_FAILURE() << "no item " << Narrow(text);
        return 0;
    }
    // The texts of the last `count` items of the window's system menu, in their order.
    std::vector<std::wstring> LastSystemItems(int count) {
        const HMENU menu = GetSystemMenu(Window.Handle(), FALSE);
        std::vector<std::wstring> items;
        for (int i = GetMenuItemCount(menu) - count; i < GetMenuItemCount(menu); ++i) {
            wchar_t item[128] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), item, 128, MF_BYPOSITION);
            items.push_back(item);
        }
        return items;
    }
    // Queues the draws of a spin that comes to rest at the given stops from the current ones.
    void SpinDrawsTo(int32_t s1, int32_t s2, int32_t s3) {
        AimSpin(Form, s1, s2, s3);
        for (int32_t d : {0, 0, 0}) Random.Push(d);
    }

    TInstantClock Clock;
    THeadlessHost Boot;
    TFixedRandom Random;
    TMemoryStorage Storage;
    // The sounds asked for, through the player's choice, which the in-memory registry keeps.
    TRecordedSounds Speaker;
    TSoundSwitch Sounds{Speaker, Storage.Registry};
    TGameWindow Form;
    TWindow Window;
};
