#pragma once
// Scoped owners of what the window manager lends: a window made for a while, a hook, an owner
// disabled under a modal window, the open clipboard, a lock on global memory. As in
// GdiHandles.h, each gives back what it took however its scope ends.
#include <windows.h>

#include "platform/win32/base/KernelHandles.h"

// A window this scope made; destroyed at the end unless it is gone already.
struct TDestroyWindow {
    bool operator()(HWND window) const { return !IsWindow(window) || DestroyWindow(window); }
};
using TWindowHandle = TScopedHandle<HWND, TDestroyWindow>;

struct TUnhook {
    bool operator()(HHOOK hook) const { return UnhookWindowsHookEx(hook) != FALSE; }
};
using THookHandle = TScopedHandle<HHOOK, TUnhook>;

// The owner of a modal window takes no input while it is up. It is enabled again before the
// modal window goes, or the system would hand the activation to some other program's window.
class TDisabledOwner {
public:
    explicit TDisabledOwner(HWND owner)
        : FOwner(owner), FWasEnabled(owner && IsWindowEnabled(owner)) {
        if (FWasEnabled) EnableWindow(FOwner, FALSE);
    }
    ~TDisabledOwner() {
        if (FWasEnabled && IsWindow(FOwner)) EnableWindow(FOwner, TRUE);
    }
    TDisabledOwner(const TDisabledOwner&) = delete;
    TDisabledOwner& operator=(const TDisabledOwner&) = delete;

private:
    HWND FOwner;
    bool FWasEnabled;
};

// The clipboard, open for `owner`. Another program may hold it for a moment: a few tries.
class TClipboard {
public:
    explicit TClipboard(HWND owner) {
        for (int tries = 0; tries < 10 && !FOpen; ++tries) {
            FOpen = OpenClipboard(owner) != FALSE;
            if (!FOpen) Sleep(10);
        }
    }
    ~TClipboard() {
        if (FOpen) CloseClipboard();
    }
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;
    bool Open() const { return FOpen; }

private:
    bool FOpen = false;
};

// The bytes of moveable global memory, locked for this scope.
class TGlobalLock {
public:
    explicit TGlobalLock(HGLOBAL memory) : FMemory(memory), FBytes(GlobalLock(memory)) {}
    ~TGlobalLock() {
        if (FBytes) GlobalUnlock(FMemory);
    }
    TGlobalLock(const TGlobalLock&) = delete;
    TGlobalLock& operator=(const TGlobalLock&) = delete;
    void* Get() const { return FBytes; }

private:
    HGLOBAL FMemory;
    void* FBytes;
};

// An icon loaded at a size of its own (not shared by the system).
struct TDestroyIcon {
    bool operator()(HICON icon) const { return DestroyIcon(icon) != FALSE; }
};
using TIconHandle = TScopedHandle<HICON, TDestroyIcon>;
