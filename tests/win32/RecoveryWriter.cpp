// The crash campaign's victim: writes state after state through the game's own recovery
// file code until it is killed. Usage: recovery_writer DIRECTORY READY-EVENT
// It goes on from the state the file holds, and signals READY-EVENT once it has read it.
#include <windows.h>

#include "CrashStates.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/storage/Win32Storage.h"
#include "store/RecoveryFile.h"

// No more than the file code needs: every DLL more would slow each of the many starts.
int wmain(int count, wchar_t** arguments) {
    if (count != 3) return 2;
    TWin32System system;
    TWin32FileSystem files;
    TRecoveryFile recovery(system, files);
    recovery.TempDir = Narrow(arguments[1]);
    const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, arguments[2]);
    if (!ready) return 2;

    TStateBlocks blocks;
    uint32_t n = 0;
    try {
        if (!recovery.Read(blocks)) return 3;
        const std::optional<uint32_t> found = CrashStateNumber(blocks.Bytes());
        if (!found) return 4; // the driver tells this apart by reading the file itself
        n = *found;
        SetEvent(ready);
        for (;;) recovery.Write(CrashState(++n));
    } catch (const EInOutError&) {
        return 5;
    }
}
