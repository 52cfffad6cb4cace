/*
 * Adds a checkable menu item that flips the switch and then announces the new state; its lambdas
 * keep references to both arguments.
 */
#include "app/SoundMenu.h"

#include "platform/win32/form/FormWindow.h"

void AddSoundItem(TFormWindow& window, TSoundSwitch& sounds) {
    window.AddSystemMenuItem(
        SoundMenuText,
        [&window, &sounds] {
            sounds.Toggle();
            window.Announce(SoundAnnouncement(sounds.On()));
        },
        SoundKey, [&sounds] { return sounds.On(); });
}
