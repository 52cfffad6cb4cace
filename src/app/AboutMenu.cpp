/*
 * Fills the window's system menu and shows the About and Keys texts through one function pointer,
 * AboutBox. The handlers read it only when an item is chosen, so a replacement also reaches items
 * added earlier.
 */
#include "app/AboutMenu.h"

#include "app/About.h"
#include "app/GameWindow.h"
#include "app/HistoryMenu.h"
#include "app/HowToPlayMenu.h"
#include "app/SoundMenu.h"
#include "app/Spoken.h"
#include "app/StatisticsMenu.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/form/FormWindow.h"

namespace {
void MessageBoxAbout(HWND owner, const std::wstring& text, const std::wstring& title) {
    MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

TAboutBox AboutBox = MessageBoxAbout;
} // namespace

void SetAboutBox(TAboutBox box) {
    AboutBox = box ? box : MessageBoxAbout;
}

void AddAboutItem(TFormWindow& window) {
    // The text is built on choosing, so adding the item costs no tally. The window is held by
    // reference and must outlive the handler.
    window.AddSystemMenuItem(AboutMenuText, [&window] {
        AboutBox(window.Handle(), Widen(AboutText()), Widen(AboutCaption));
    });
}

void AddKeysItem(TFormWindow& window, const TGameWindow& form) {
    // The form is held by reference too, and its help text is made at the moment of choosing.
    window.AddSystemMenuItem(KeysMenuText, [&window, &form] {
        AboutBox(window.Handle(), Widen(KeysHelpText(form)), L"Tarvel keys");
    });
}

void AddSystemItems(TFormWindow& window, const TGameWindow& form, const THistory& history,
                    const TStatistics& stats, TSoundSwitch& sounds) {
    AddHowToPlayItem(window, form);
    AddAboutItem(window);
    AddHistoryItem(window, history);
    AddStatisticsItem(window, stats);
    AddSoundItem(window, sounds);
    AddKeysItem(window, form);
}
