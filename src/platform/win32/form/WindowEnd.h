#pragma once
// WM_DESTROY and WM_NCDESTROY are the system's: it sends them, on the window's own thread, to a
// window it is destroying. Anyone can send or post them as well, from another thread or
// process, and a window that believed them would let go of itself while it stays on the
// screen. Before the system destroys a top-level window it names it to the CBT hooks of the
// window's thread, whoever asked for the end (DestroyWindow on this thread, a close sent from
// another process, the owner going): a window made while a watch is kept on its thread tells
// its own end from a forged one. Whether the message came from another thread says nothing
// here: an end asked for by a message sent from another process comes as sent from there too.
#include <windows.h>

#include "platform/win32/base/UserHandles.h"

class TEndWatch {
public:
    TEndWatch(); // watches the calling thread's windows while it lives
    TEndWatch(const TEndWatch&) = delete;
    TEndWatch& operator=(const TEndWatch&) = delete;

    // True while the system destroys `window`, a top-level window of this thread watched since
    // it was made: from the moment the system named it until it is gone.
    static bool Ending(HWND window);

private:
    THookHandle FHook;
};
