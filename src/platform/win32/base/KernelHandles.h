#pragma once
// Scoped owners of kernel objects (files, tokens, the running copy's mutex), registry keys and
// global memory, as GdiHandles.h has them for GDI: what is taken is given back however the
// scope ends.
#include <windows.h>

#include <utility>

// Owns one handle of kind `T`; `TClose` gives it back and says whether that succeeded.
template <typename T, typename TClose> class TScopedHandle {
public:
    explicit TScopedHandle(T handle = nullptr) : FHandle(handle) {}
    ~TScopedHandle() { Close(); }
    TScopedHandle(const TScopedHandle&) = delete;
    TScopedHandle& operator=(const TScopedHandle&) = delete;
    TScopedHandle(TScopedHandle&& other) noexcept : FHandle(other.Release()) {}
    TScopedHandle& operator=(TScopedHandle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }

    // The calls that make kernel objects answer a failure with either of the two.
    bool Valid() const { return FHandle && FHandle != INVALID_HANDLE_VALUE; }
    T Get() const { return FHandle; }
    // For a call that hands the new handle out through a pointer.
    T* Receive() {
        Close();
        return &FHandle;
    }
    T Release() { return std::exchange(FHandle, nullptr); }
    void Reset(T handle = nullptr) {
        Close();
        FHandle = handle;
    }
    // Gives the handle back now, so that the caller sees the error (closing a file can report
    // a failed write).
    bool Close() {
        if (!Valid()) return true;
        return TClose{}(std::exchange(FHandle, nullptr));
    }

private:
    T FHandle;
};

struct TCloseKernelHandle {
    bool operator()(HANDLE handle) const { return CloseHandle(handle) != FALSE; }
};
struct TCloseKey {
    bool operator()(HKEY key) const { return RegCloseKey(key) == ERROR_SUCCESS; }
};

// Memory from GlobalAlloc, as the clipboard takes it: Release() once the clipboard owns it.
struct TFreeGlobal {
    bool operator()(HGLOBAL memory) const { return GlobalFree(memory) == nullptr; }
};

using TKernelHandle = TScopedHandle<HANDLE, TCloseKernelHandle>;
using TKeyHandle = TScopedHandle<HKEY, TCloseKey>;
using TGlobalMemory = TScopedHandle<HGLOBAL, TFreeGlobal>;
