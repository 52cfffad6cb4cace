#include "app/AboutMenu.h"

#include "app/About.h"
#include "app/GameWindow.h"
#include "app/HistoryMenu.h"
#include "app/SoundMenu.h"
#include "app/Spoken.h"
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
    window.AddSystemMenuItem(AboutMenuText, [&window] {
        AboutBox(window.Handle(), Widen(AboutText()), Widen(AboutCaption));
    });
}

const char* const KeysMenuText = "&Keys\xE2\x80\xA6";

std::string KeysHelpText(const TGameWindow& form) {
    return "Each button, the game history and the sound have a key that works wherever the "
           "focus is:\n\n" +
           KeysText(form) + "\n" + ShortcutText(HistoryKey) + "\tGame history\n" +
           ShortcutText(SoundKey) + "\tSound on or off" +
           "\n\nWhile the cards are dealt, 1 to 5 pick a card, left to right. Tab moves "
           "among the buttons; Space or Enter presses the one with the focus.";
}

void AddKeysItem(TFormWindow& window, const TGameWindow& form) {
    window.AddSystemMenuItem(KeysMenuText, [&window, &form] {
        AboutBox(window.Handle(), Widen(KeysHelpText(form)), L"Tarvel keys");
    });
}

void AddSystemItems(TFormWindow& window, const TGameWindow& form, const THistory& history,
                    TSoundSwitch& sounds) {
    AddAboutItem(window);
    AddHistoryItem(window, history);
    AddSoundItem(window, sounds);
    AddKeysItem(window, form);
}
