// The few OLE functions the screen-reader objects use, from the system folder when a reader
// first asks. Linked, ole32 and oleaut32 would load with every start, before the first paint,
// and most runs never meet a screen reader.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include "platform/win32/base/SystemLibrary.h"

namespace Ole {

inline HRESULT Initialize() {
    static const auto initialize =
        SystemFunction<decltype(&OleInitialize)>(L"ole32.dll", "OleInitialize");
    return initialize ? initialize(nullptr) : E_FAIL;
}

// Only after a successful Initialize, which loaded the library.
inline void Uninitialize() {
    static const auto uninitialize =
        SystemFunction<decltype(&OleUninitialize)>(L"ole32.dll", "OleUninitialize");
    if (uninitialize) uninitialize();
}

// Cuts the object off from every client in other processes. Nothing to cut without OLE.
inline void Disconnect(IUnknown* object) {
    if (!GetModuleHandleW(L"ole32.dll")) return;
    static const auto disconnect =
        SystemFunction<decltype(&CoDisconnectObject)>(L"ole32.dll", "CoDisconnectObject");
    if (disconnect) disconnect(object, 0);
}

// A string a client frees with SysFreeString; nullptr when out of memory.
inline BSTR String(const wchar_t* text) {
    static const auto allocate =
        SystemFunction<decltype(&SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    return allocate ? allocate(text) : nullptr;
}

// Answers the calls from other processes (a screen reader's) that wait for this thread. They
// come as messages posted to the apartment's hidden window, which a wait that takes only input
// and sent messages never serves: such a call would wait, and then act in whatever phase came
// next. Nothing waits before OLE is started.
inline void ServeCalls() {
    const wchar_t* const apartment = L"OleMainThreadWndClass";
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, apartment, nullptr); window;
         window = FindWindowExW(HWND_MESSAGE, window, apartment, nullptr)) {
        if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) continue;
        MSG message;
        while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

// What VariantInit does, without loading a library for it.
inline void Empty(VARIANT* variant) {
    variant->vt = VT_EMPTY;
}

} // namespace Ole
