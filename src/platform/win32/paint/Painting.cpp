#include "platform/win32/paint/Painting.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/paint/Bitmaps.h"
#include "platform/win32/paint/Fonts.h"

namespace {

// Draws a caption on one line in the font selected into `dc`, cut to `box`, placed as the
// label's alignment and layout say by the caption's measured size, and drawn at the measured
// advance of each character. So the text takes the room it was measured to take: where a
// face measures wider than it draws (Wine's Liberation Serif Bold at 12 pixels: 195 against
// 182 for the longest pay-table line), centred text would otherwise sit left of the middle.
void DrawCaption(HDC dc, const std::wstring& text, const RECT& box, const TLabel& label) {
    const int length = static_cast<int>(text.size());
    std::vector<int> ends(text.size());
    SIZE extent{};
    if (!GetTextExtentExPointW(dc, text.c_str(), length, 0, nullptr, ends.data(), &extent)) return;
    std::vector<int> advances(text.size());
    for (size_t i = 0; i < text.size(); ++i) advances[i] = ends[i] - (i ? ends[i - 1] : 0);
    int x = box.left;
    if (label.Alignment == TAlignment::Center)
        x = box.left + (box.right - box.left - extent.cx) / 2;
    else if (label.Alignment == TAlignment::RightJustify)
        x = box.right - extent.cx;
    int y = box.top;
    if (label.Layout == TTextLayout::Center) y = box.top + (box.bottom - box.top - extent.cy) / 2;
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &box, text.c_str(), static_cast<UINT>(length),
                advances.data());
}

// Paints labels and images onto one DC; images share one source DC, made on first use.
class TFormPainter final : public TControlPainter {
public:
    explicit TFormPainter(HDC dc) : Dc(dc) {}

    // A label is opaque: its colour fills its whole box, then its caption goes on top.
    void PaintLabel(const TLabel& label) override {
        RECT box = ToRect(label.BoundsRect());
        SetDCBrushColor(Dc, ResolveColor(PaintedBackground(label)));
        FillRect(Dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        if (label.Caption().empty()) return;
        const std::wstring text = Widen(label.Caption());
        const TSelection font(Dc, FontFor(label.Font(), text));
        SetTextColor(Dc, ResolveColor(PaintedText(label)));
        SetBkMode(Dc, TRANSPARENT);
        DrawCaption(Dc, text, box, label);
    }

    // An image shows its picture, drawn for the form's pixels per inch, at the picture's own
    // size from its top-left corner, cut to its box; with no picture it shows nothing, and the
    // form shows through.
    void PaintImage(const TImage& image) override {
        const HBITMAP bitmap = PictureBitmap(image.Picture(), image.Owner().PixelsPerInch());
        if (!bitmap) return;
        const SIZE size = BitmapSize(bitmap);
        if (!Source) Source.emplace(Dc);
        const TSelection picture(Source->Get(), bitmap);
        BitBlt(Dc, image.Left(), image.Top(), std::min<int>(size.cx, image.Width()),
               std::min<int>(size.cy, image.Height()), Source->Get(), 0, 0, SRCCOPY);
        if (image.Marked()) PaintMark(image);
    }

    // The mark of a picked card: a frame MarkWidth pixels wide along the edge of the image's
    // box, over the picture's border.
    void PaintMark(const TImage& image) {
        SetDCBrushColor(Dc, ResolveColor(MarkColor));
        RECT frame = ToRect(image.BoundsRect());
        for (int ring = 0; ring < image.Owner().Scaled(MarkWidth); ++ring) {
            FrameRect(Dc, &frame, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
            InflateRect(&frame, -1, -1);
        }
    }

private:
    HDC Dc;
    std::optional<TMemoryDC> Source;
};

bool SystemHighContrast() {
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

THighContrastQuery HighContrastQuery = SystemHighContrast;

} // namespace

void SetHighContrastQuery(THighContrastQuery query) {
    HighContrastQuery = query ? query : SystemHighContrast;
}

bool HighContrast() {
    return HighContrastQuery();
}

TColor PaintedBackground(const TLabel& label) {
    if (!HighContrast() || label.Color() == clBtnFace) return label.Color();
    return label.Color() == clRed ? SystemColor(COLOR_HIGHLIGHT) : SystemColor(COLOR_WINDOW);
}

TColor PaintedText(const TLabel& label) {
    if (!HighContrast()) return label.Font().Color;
    if (label.Color() != clBtnFace)
        return SystemColor(label.Color() == clRed ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    return PaintedText(static_cast<const TControl&>(label));
}

TColor PaintedText(const TControl& control) {
    if (!HighContrast()) return control.Font().Color;
    return control.Font().Color == clGrayText ? clGrayText : SystemColor(COLOR_BTNTEXT);
}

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
