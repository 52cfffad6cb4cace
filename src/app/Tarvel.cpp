// Program entry: one window, Form1, from creation to close.
#include <windows.h>

#include "app/AboutMenu.h"
#include "app/Bar1.h"
#include "controls/HeadlessHost.h"
#include "machine/Random.h"
#include "platform/win32/Application.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/RunningCopy.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Storage.h"
#include "store/Store.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // The form is built before its window exists; the window takes over as its host.
    THeadlessHost unattached;
    TMersenneRandom random;
    TWin32System system;
    TWin32FileSystem files;
    TWin32Registry registry; // HKEY_LOCAL_MACHINE\Software\Tarvel
    TStore store(system, files, registry);
    TForm1 form(unattached, random, store);
    // Decided before anything stored is read: a second copy leaves the state to the first.
    const TRunningCopy copy;
    if (!copy.First()) {
        BringRunningCopyForward(Widen(form.Caption), 30000);
        return 0;
    }
    Form1 = &form;
    const int result = RunApplication(form, instance, showCommand, [](TFormWindow& window) {
        AddAboutItem(window);
        AddKeysItem(window, *Form1);
    });
    Form1 = nullptr;
    return result;
}
