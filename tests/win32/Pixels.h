#pragma once
// Pixels of what a window shows, or of what the form paints, for tests that look at the
// screen. BitBlt from the window DC is exact under Wine; PrintWindow would miss the children.
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "controls/Controls.h"
#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/paint/Painting.h"

// Pixels as 0x00RRGGBB, rows top-down.
struct TPixels {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Data;
    uint32_t At(int x, int y) const { return Data[static_cast<size_t>(y * Width + x)]; }
    // How many pixels of [left, right) x [top, bottom) are not `rgb`.
    int CountOther(int left, int top, int right, int bottom, uint32_t rgb) const {
        return (right - left) * (bottom - top) - Count(left, top, right, bottom, rgb);
    }
    // How many pixels of [left, right) x [top, bottom) are `rgb`.
    int Count(int left, int top, int right, int bottom, uint32_t rgb) const {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) count += At(x, y) == rgb;
        return count;
    }
};

constexpr uint32_t White = 0xFFFFFF, Red = 0xFF0000;

inline uint32_t Rgb(COLORREF color) {
    return uint32_t{GetRValue(color)} << 16 | uint32_t{GetGValue(color)} << 8 | GetBValue(color);
}

inline uint32_t FormRgb() {
    return Rgb(GetSysColor(COLOR_BTNFACE));
}

// Runs `draw` on a memory DC holding a width x height 32-bit bitmap and returns its pixels.
template <typename Draw> TPixels DrawToPixels(HDC like, int width, int height, Draw draw) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const TBufferDC memory(like, CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory.Get()) throw std::runtime_error("no memory DC for the pixels");
    draw(memory.Get());
    GdiFlush();
    TPixels pixels{width, height, {}};
    const auto* source = static_cast<const uint32_t*>(bits);
    pixels.Data.assign(source, source + static_cast<size_t>(width) * height);
    for (uint32_t& pixel : pixels.Data) pixel &= 0xFFFFFF;
    return pixels;
}

// An icon drawn at `size` x `size` over white; no pixels when there is none.
inline TPixels IconPixels(HICON icon, int size = 32) {
    if (!icon) return {};
    return DrawToPixels(nullptr, size, size, [&](HDC dc) {
        RECT all{0, 0, size, size};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    });
}

// The client area as the form paints it (labels and images, no child windows).
inline TPixels RenderForm(const TForm& form) {
    const RECT all{0, 0, form.ClientWidth, form.ClientHeight};
    return DrawToPixels(nullptr, form.ClientWidth, form.ClientHeight,
                        [&](HDC dc) { PaintControls(dc, form, all); });
}

// What the window shows now, child windows included, without painting anything first.
inline TPixels ScreenNow(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const TWindowDC dc(window);
    return DrawToPixels(dc.Get(), client.right, client.bottom, [&](HDC memory) {
        BitBlt(memory, 0, 0, client.right, client.bottom, dc.Get(), 0, 0, SRCCOPY);
    });
}

// The pixels of a bitmap at its own size.
inline TPixels BitmapPixels(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    const int width = info.bmWidth, height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    return DrawToPixels(nullptr, width, height, [&](HDC dc) {
        const TMemoryDC source(dc);
        const TSelection picture(source.Get(), bitmap);
        BitBlt(dc, 0, 0, width, height, source.Get(), 0, 0, SRCCOPY);
    });
}

// What the window shows once every pending paint is done.
inline TPixels Screen(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return ScreenNow(window);
}
