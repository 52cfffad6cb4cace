#include "platform/win32/Painting.h"

#include <algorithm>
#include <string>

#include "platform/win32/Bitmaps.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Text.h"

namespace {

UINT TextFormat(const TLabel& label) {
    UINT format = DT_SINGLELINE | DT_NOPREFIX; // single line, clipped to the label's box
    switch (label.Alignment) {
    case TAlignment::LeftJustify:
        format |= DT_LEFT;
        break;
    case TAlignment::Center:
        format |= DT_CENTER;
        break;
    case TAlignment::RightJustify:
        format |= DT_RIGHT;
        break;
    }
    format |= label.Layout == TTextLayout::Center ? DT_VCENTER : DT_TOP;
    return format;
}

// A label is opaque: its colour fills its whole box, then its caption goes on top.
void PaintLabel(HDC dc, const TLabel& label) {
    RECT box = ToRect(label.BoundsRect());
    SetDCBrushColor(dc, ResolveColor(label.Color));
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    if (label.Caption().empty()) return;
    const std::wstring text = Widen(label.Caption());
    const HGDIOBJ oldFont = SelectObject(dc, FontFor(label.Font, text));
    SetTextColor(dc, ResolveColor(label.Font.Color));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, TextFormat(label));
    SelectObject(dc, oldFont);
}

// The mark of a picked card: a frame MarkWidth pixels wide along the edge of the image's box,
// over the picture's border.
void PaintMark(HDC dc, const TImage& image) {
    SetDCBrushColor(dc, ResolveColor(MarkColor));
    RECT frame = ToRect(image.BoundsRect());
    for (int ring = 0; ring < MarkWidth; ++ring) {
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        InflateRect(&frame, -1, -1);
    }
}

// An image shows its bitmap at the bitmap's own size from its top-left corner, cut to its
// box; with no bitmap it shows nothing, and the form shows through.
void PaintImage(HDC dc, HDC& source, const TImage& image) {
    const HBITMAP bitmap = ResourceBitmap(image.Picture());
    if (!bitmap) return;
    const SIZE size = BitmapSize(bitmap);
    if (!source) source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dc, image.Left, image.Top, std::min<int>(size.cx, image.Width),
           std::min<int>(size.cy, image.Height), source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    if (image.Marked()) PaintMark(dc, image);
}

} // namespace

COLORREF ResolveColor(TColor color) {
    return IsSystemColor(color) ? GetSysColor(SystemColorIndex(color)) : COLORREF{color};
}

RECT ToRect(const TRect& bounds) {
    return {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
}

void PaintControls(HDC dc, const TForm& form, const RECT& clip) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    SetDCBrushColor(dc, ResolveColor(form.Color));
    FillRect(dc, &clip, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    HDC source = nullptr;
    for (const auto& control : form.Controls()) {
        if (!control->Visible() || control->IsWindowed()) continue;
        RECT box = ToRect(control->BoundsRect()), common{};
        if (!IntersectRect(&common, &box, &clip)) continue;
        if (control->Kind == TControlKind::Label)
            PaintLabel(dc, static_cast<const TLabel&>(*control));
        else
            PaintImage(dc, source, static_cast<const TImage&>(*control));
    }
    if (source) DeleteDC(source);
    RestoreDC(dc, saved);
}

void PaintBuffered(HDC dc, const TForm& form, const RECT& clip) {
    const int width = clip.right - clip.left, height = clip.bottom - clip.top;
    if (width <= 0 || height <= 0) return;
    const HDC buffer = CreateCompatibleDC(dc);
    const HBITMAP pixels = CreateCompatibleBitmap(dc, width, height);
    if (!buffer || !pixels) {
        // Short of memory for the buffer: drawing straight on the window still shows it all.
        if (buffer) DeleteDC(buffer);
        PaintControls(dc, form, clip);
        return;
    }
    // Freed however painting ends, so a failed paint leaks no GDI objects.
    struct TBuffer {
        HDC Dc;
        HBITMAP Bitmap;
        HGDIOBJ Old = SelectObject(Dc, Bitmap);
        ~TBuffer() {
            SelectObject(Dc, Old);
            DeleteObject(Bitmap);
            DeleteDC(Dc);
        }
    } owned{buffer, pixels};
    SetViewportOrgEx(buffer, -clip.left, -clip.top, nullptr); // client coordinates in the buffer
    PaintControls(buffer, form, clip);
    BitBlt(dc, clip.left, clip.top, width, height, buffer, clip.left, clip.top, SRCCOPY);
}
