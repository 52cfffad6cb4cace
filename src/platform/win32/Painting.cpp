#include "platform/win32/Painting.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/win32/Bitmaps.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/GdiHandles.h"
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

// Paints labels and images onto one DC; images share one source DC, made on first use.
class TFormPainter final : public TControlPainter {
public:
    explicit TFormPainter(HDC dc) : Dc(dc) {}

    // A label is opaque: its colour fills its whole box, then its caption goes on top.
    void PaintLabel(const TLabel& label) override {
        RECT box = ToRect(label.BoundsRect());
        SetDCBrushColor(Dc, ResolveColor(label.Color()));
        FillRect(Dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        if (label.Caption().empty()) return;
        const std::wstring text = Widen(label.Caption());
        const TSelection font(Dc, FontFor(label.Font(), text));
        SetTextColor(Dc, ResolveColor(label.Font().Color));
        SetBkMode(Dc, TRANSPARENT);
        DrawTextW(Dc, text.c_str(), static_cast<int>(text.size()), &box, TextFormat(label));
    }

    // An image shows its bitmap at the bitmap's own size from its top-left corner, cut to its
    // box; with no bitmap it shows nothing, and the form shows through.
    void PaintImage(const TImage& image) override {
        const HBITMAP bitmap = ResourceBitmap(image.Picture());
        if (!bitmap) return;
        const SIZE size = BitmapSize(bitmap);
        if (!Source) Source.emplace(Dc);
        const TSelection picture(Source->Get(), bitmap);
        BitBlt(Dc, image.Left(), image.Top(), std::min<int>(size.cx, image.Width()),
               std::min<int>(size.cy, image.Height()), Source->Get(), 0, 0, SRCCOPY);
    }

private:
    HDC Dc;
    std::optional<TMemoryDC> Source;
};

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
    {
        TFormPainter painter(dc);
        for (const auto& control : form.Controls()) {
            RECT box = ToRect(control->BoundsRect()), common{};
            if (control->Visible() && IntersectRect(&common, &box, &clip)) control->Paint(painter);
        }
    }
    RestoreDC(dc, saved);
}

void PaintBuffered(HDC dc, const TForm& form, const RECT& clip) {
    const int width = clip.right - clip.left, height = clip.bottom - clip.top;
    if (width <= 0 || height <= 0) return;
    const TBufferDC buffer(dc, CreateCompatibleBitmap(dc, width, height));
    if (!buffer.Get()) {
        // Short of memory for the buffer: drawing straight on the window still shows it all.
        PaintControls(dc, form, clip);
        return;
    }
    SetViewportOrgEx(buffer.Get(), -clip.left, -clip.top, nullptr); // client coordinates
    PaintControls(buffer.Get(), form, clip);
    BitBlt(dc, clip.left, clip.top, width, height, buffer.Get(), clip.left, clip.top, SRCCOPY);
}
