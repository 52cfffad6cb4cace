#pragma once
// Scoped owners of GDI handles. Each gives back what it took however its scope ends (a paint
// that throws leaks nothing), and members declared in taking order give back in reverse.
#include <windows.h>

// The device context of a window's client area, from GetDC.
class TWindowDC {
public:
    explicit TWindowDC(HWND window) : FWindow(window), FDc(GetDC(window)) {}
    ~TWindowDC() {
        if (FDc) ReleaseDC(FWindow, FDc);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Get() const { return FDc; }

private:
    HWND FWindow;
    HDC FDc;
};

// The painting of one WM_PAINT, from BeginPaint to EndPaint: without EndPaint the window
// would stay invalid.
class TPaintDC {
public:
    explicit TPaintDC(HWND window) : FWindow(window), FDc(BeginPaint(window, &FPaint)) {}
    ~TPaintDC() { EndPaint(FWindow, &FPaint); }
    TPaintDC(const TPaintDC&) = delete;
    TPaintDC& operator=(const TPaintDC&) = delete;
    HDC Get() const { return FDc; }
    const RECT& Area() const { return FPaint.rcPaint; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint{};
    HDC FDc;
};

// An object selected into a DC; the one it replaced goes back at the end.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) : FDc(dc), FOld(SelectObject(dc, object)) {}
    ~TSelection() {
        if (FOld) SelectObject(FDc, FOld);
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC FDc;
    HGDIOBJ FOld;
};

// A GDI object made by its owner (brush, bitmap), deleted at the end. It must no longer be
// selected into a DC by then.
template <typename THandle> class TGdiObject {
public:
    explicit TGdiObject(THandle handle = nullptr) : FHandle(handle) {}
    ~TGdiObject() { Reset(); }
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;
    THandle Get() const { return FHandle; }
    void Reset(THandle handle = nullptr) {
        if (FHandle) DeleteObject(FHandle);
        FHandle = handle;
    }
    // Gives the object to another owner.
    THandle Release() {
        const THandle handle = FHandle;
        FHandle = nullptr;
        return handle;
    }

private:
    THandle FHandle;
};

// A memory DC compatible with `like` (nullptr: the screen).
class TMemoryDC {
public:
    explicit TMemoryDC(HDC like) : FDc(CreateCompatibleDC(like)) {}
    ~TMemoryDC() {
        if (FDc) DeleteDC(FDc);
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    HDC Get() const { return FDc; }

private:
    HDC FDc;
};

// An off-screen surface: a memory DC with a bitmap of its own selected into it. It takes over
// `bitmap`; Get() is nullptr when either could not be made.
class TBufferDC {
public:
    TBufferDC(HDC like, HBITMAP bitmap)
        : FMemory(like), FBitmap(bitmap), FSelected(FMemory.Get(), bitmap) {}
    HDC Get() const { return FMemory.Get() && FBitmap.Get() ? FMemory.Get() : nullptr; }

private:
    TMemoryDC FMemory;
    TGdiObject<HBITMAP> FBitmap;
    TSelection FSelected;
};
