#include "app/AboutMenu.h"

#include "app/About.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/Text.h"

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
