#include "platform/win32/paint/Bitmaps.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "art/CardArt.h"
#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/UserHandles.h"

namespace {

// A picture as a DIB section of one byte a pixel with the drawing's own palette: it keeps the
// pixels as drawn, whatever the display's depth, in a quarter of the memory of 32 bits.
HBITMAP ToBitmap(const art::Canvas& canvas) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    const std::vector<art::Rgb>& palette = canvas.palette();
    info.header.biSize = sizeof info.header;
    info.header.biWidth = canvas.width();
    info.header.biHeight = -canvas.height(); // top row first, as the canvas keeps them
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = static_cast<DWORD>(palette.size());
    for (size_t i = 0; i < palette.size() && i < 256; ++i)
        info.colours[i] = {palette[i].b, palette[i].g, palette[i].r, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                                            DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) return nullptr;
    const size_t stride = (static_cast<size_t>(canvas.width()) + 3) / 4 * 4;
    auto* rows = static_cast<unsigned char*>(bits);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) rows[y * stride + x] = canvas.at(x, y);
    GdiFlush();
    return bitmap;
}

} // namespace

HBITMAP PictureBitmap(const std::string& name, int dpi) {
    if (!art::isCardName(name)) return nullptr;
    // One dpi's pictures at a time: a window shows its images at one, and a dpi sent by
    // another program, again and again, must not pile up pictures of every size.
    static int keptDpi = 0;
    static std::map<std::string, TGdiObject<HBITMAP>> kept;
    if (dpi != keptDpi) {
        kept.clear();
        keptDpi = dpi;
    }
    const auto found = kept.find(name);
    if (found != kept.end()) return found->second.Get();
    HBITMAP bitmap = nullptr;
    try {
        bitmap = ToBitmap(art::renderCard(name, dpi));
    } catch (const std::invalid_argument&) {
        return nullptr; // no picture at a dpi that small
    }
    // A picture that could not be made (short of memory) is tried again at the next paint.
    if (bitmap) kept.try_emplace(name, bitmap);
    return bitmap;
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

namespace {

// A system metric at `dpi` (Windows 10 1607 and later); before that the system's, which is
// then also the window's.
int MetricForDpi(int metric, int dpi) {
    using TGetMetricForDpi = int(WINAPI*)(int, UINT);
    static const auto get = reinterpret_cast<TGetMetricForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    const int value = get ? get(metric, static_cast<UINT>(dpi)) : 0;
    return value > 0 ? value : GetSystemMetrics(metric);
}

} // namespace

HICON ProgramIcon(HINSTANCE instance, int size) {
    static std::map<int, TIconHandle> icons;
    TIconHandle& icon = icons[size];
    if (!icon.Get())
        icon.Reset(static_cast<HICON>(
            LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    return icon.Get();
}

void ShowProgramIcons(HINSTANCE instance, HWND window, int dpi) {
    const HICON small = ProgramIcon(instance, MetricForDpi(SM_CXSMICON, dpi));
    const HICON big = ProgramIcon(instance, MetricForDpi(SM_CXICON, dpi));
    if (small) SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (big) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
}
