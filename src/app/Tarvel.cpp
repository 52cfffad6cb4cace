// Program entry: the game, on the system's clock.
#include <windows.h>

#include "app/Game.h"
#include "platform/win32/form/Pause.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    return RunGame(instance, showCommand, SystemPaceClock());
}
