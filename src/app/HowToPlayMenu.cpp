/*
 * Adds a system menu item whose handler builds the help text from the form anew at each choice, so
 * it shows the current captions.
 */
#include "app/HowToPlayMenu.h"

#include "app/GameWindow.h"
#include "app/HowToPlay.h"
#include "app/SystemItems.h"
#include "platform/win32/dialogs/HowToPlayWindow.h"
#include "platform/win32/form/FormWindow.h"

void AddHowToPlayItem(TFormWindow& window, const TGameWindow& form) {
    window.AddSystemMenuItem(
        HowToPlayMenuText,
        [&window, &form] {
            ShowHowToPlayWindow(window.Handle(), HowToPlayTitle, HowToPlayText(form));
        },
        HowToPlayKey);
}
