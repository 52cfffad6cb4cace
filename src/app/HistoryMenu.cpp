/*
 * Adds a system menu item and key whose handler reads the window handle and history only when
 * chosen.
 */
#include "app/HistoryMenu.h"

#include "platform/win32/dialogs/HistoryWindow.h"
#include "platform/win32/form/FormWindow.h"

void AddHistoryItem(TFormWindow& window, const THistory& history) {
    window.AddSystemMenuItem(
        HistoryMenuText, [&window, &history] { ShowHistoryWindow(window.Handle(), history); },
        HistoryKey);
}
