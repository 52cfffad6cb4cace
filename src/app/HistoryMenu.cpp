#include "app/HistoryMenu.h"

#include "platform/win32/dialogs/HistoryWindow.h"
#include "platform/win32/form/FormWindow.h"

const char* const HistoryMenuText = "Game &history\xE2\x80\xA6";
const TShortcut HistoryKey{'H'};

void AddHistoryItem(TFormWindow& window, const THistory& history) {
    window.AddSystemMenuItem(
        HistoryMenuText, [&window, &history] { ShowHistoryWindow(window.Handle(), history); },
        HistoryKey);
}
