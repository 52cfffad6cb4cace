#include "app/Game.h"

#include "app/AboutMenu.h"
#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "machine/Random.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/form/Application.h"
#include "platform/win32/form/FormWindow.h"
#include "platform/win32/form/RunningCopy.h"
#include "platform/win32/sound/Speaker.h"
#include "platform/win32/storage/Win32Storage.h"
#include "sound/SoundChoice.h"
#include "store/Store.h"

int RunGame(HINSTANCE instance, int showCommand, TPaceClock& pace) {
    // Libraries loaded by name from now on come from the system folder, never from beside
    // the program (where a downloaded file of the same name may wait). Windows 8 and later,
    // and Windows 7 with its update KB2533623; elsewhere the call is not there.
    using TSetDirectories = BOOL(WINAPI*)(DWORD);
    if (const auto set = reinterpret_cast<TSetDirectories>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories"))))
        set(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The form is built before its window exists; the window takes over as its host.
    THeadlessHost unattached;
    TMersenneRandom random;
    TWin32System system;
    TWin32FileSystem files;
    TWin32Registry registry; // HKEY_LOCAL_MACHINE\Software\Tarvel
    TStore store(system, files, registry);
    TSpeaker speaker(instance);
    TWin32Registry soundKey; // its own handle: the choice is read and written apart from the state
    TSoundSwitch sounds(speaker, soundKey);
    TGameWindow form(unattached, random, store, sounds);
    // Decided before anything stored is read: a second copy leaves the state to the first.
    // A copy that cannot tell whether it is the only one says so and leaves it too.
    const TRunningCopy copy;
    if (copy.Standing() != TCopyStanding::First) {
        if (copy.Standing() == TCopyStanding::Unknown ||
            !BringRunningCopyForward(Widen(form.Caption), 5000, 30000))
            ShowErrorBox(nullptr, NotStartedText(copy), form.Caption);
        return 0;
    }
    return RunApplication(
        form, instance, showCommand,
        [&form, &store, &sounds](TFormWindow& window) {
            sounds.Load();
            AddSystemItems(window, form, store.History, store.Stats, sounds);
        },
        pace);
}
