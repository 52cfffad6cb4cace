// The few OLE functions the screen-reader objects use, from the system folder when a reader
// first asks. Linked, ole32 and oleaut32 would load with every start, before the first paint,
// and most runs never meet a screen reader.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include "platform/win32/SystemLibrary.h"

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

// What VariantInit does, without loading a library for it.
inline void Empty(VARIANT* variant) {
    variant->vt = VT_EMPTY;
}

} // namespace Ole
