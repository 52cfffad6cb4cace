// The game as built, but for one seam: the first pause of its reels, right after the first
// frame of the first spin, lasts until the tester lets it go. The tester learns the spin has
// come that far from an event and sends what it likes meanwhile, which the pause answers as
// any pause does; no test then needs to act faster than the reels turn. Built as Tarvel.exe in
// a folder of its own, so that it keeps the recovery file, key and history that the game
// keeps. Usage: Tarvel.exe HELD-EVENT RELEASE-EVENT (the names of two events the tester made).
#include <windows.h>

#include <shellapi.h>

#include <memory>

#include "app/Game.h"
#include "platform/win32/access/OleLibrary.h"
#include "platform/win32/base/KernelHandles.h"
#include "platform/win32/form/Pause.h"

namespace {
class THeldClock final : public TPaceClock {
public:
    THeldClock(HANDLE held, HANDLE release) : Held(held), Release(release) {}
    long long Now() override { return System.Now(); }
    long long TicksPerSecond() override { return System.TicksPerSecond(); }
    void WaitUntil(long long end) override {
        if (HeldOnce) return System.WaitUntil(end);
        HeldOnce = true;
        SetEvent(Held);
        // Messages sent meanwhile are answered, and readers' calls served, as they are
        // between two steps; the queue's own is left to the pause's look at input, which
        // follows.
        const HANDLE release = Release;
        while (MsgWaitForMultipleObjectsEx(1, &release, INFINITE, QS_SENDMESSAGE | QS_POSTMESSAGE,
                                           0) != WAIT_OBJECT_0) {
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            Ole::ServeCalls();
        }
    }

private:
    TPaceClock& System = SystemPaceClock();
    HANDLE Held, Release;
    bool HeldOnce = false;
};

HANDLE OpenNamedEvent(const wchar_t* name) {
    return OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, name);
}

struct TFreeLocal {
    void operator()(wchar_t** memory) const { LocalFree(memory); }
};
} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    int count = 0;
    const std::unique_ptr<wchar_t*, TFreeLocal> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count));
    if (!arguments || count != 3) return 2;
    const TKernelHandle held(OpenNamedEvent(arguments.get()[1]));
    const TKernelHandle release(OpenNamedEvent(arguments.get()[2]));
    if (!held.Valid() || !release.Valid()) return 3;
    THeldClock clock(held.Get(), release.Get());
    return RunGame(instance, showCommand, clock);
}
