#include "platform/win32/paint/Bitmaps.h"

#include <map>

#include "platform/win32/base/Text.h"

HBITMAP ResourceBitmap(const std::string& name) {
    if (name.empty()) return nullptr;
    // Unknown names are kept too, so a missing picture costs one lookup, not one per paint.
    static std::map<std::string, HBITMAP> bitmaps;
    const auto found = bitmaps.find(name);
    if (found != bitmaps.end()) return found->second;
    const std::wstring wide = Widen(name);
    // A DIB section keeps the pixels as stored, whatever the display's depth.
    const HANDLE image = LoadImageW(GetModuleHandleW(nullptr), wide.c_str(), IMAGE_BITMAP, 0, 0,
                                    LR_CREATEDIBSECTION);
    const HBITMAP bitmap = static_cast<HBITMAP>(image);
    bitmaps.emplace(name, bitmap);
    return bitmap;
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}
