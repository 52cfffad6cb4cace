// A function of a library that is not among those Windows always loads from its own folder.
// Linking such a library would let a file of the same name beside the program (a downloads
// folder) be loaded in its place, so it is taken from the system folder only, when first
// needed. nullptr when the library or the function is not there.
#pragma once

#include <windows.h>

template <typename TFunction> TFunction SystemFunction(const wchar_t* library, const char* name) {
    const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
