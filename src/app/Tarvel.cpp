// Program entry: one window, Form1, from creation to close.
#include <windows.h>

#include "app/Bar1.h"
#include "controls/HeadlessHost.h"
#include "machine/Random.h"
#include "platform/win32/Application.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // The form is built before its window exists; the window takes over as its host.
    THeadlessHost unattached;
    TMersenneRandom random;
    TForm1 form(unattached, random);
    Form1 = &form;
    const int result = RunApplication(form, instance, showCommand);
    Form1 = nullptr;
    return result;
}
