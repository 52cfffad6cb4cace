#include "controls/Controls.h"

#include <exception>

TControl::TControl(TForm& owner, TControlKind kind, std::string name)
    : Name(std::move(name)), Kind(kind), FOwner(owner) {}

void TControl::SetBounds(int left, int top, int width, int height) {
    const TRect old = FBounds;
    FBounds = {left, top, left + width, top + height};
    Changed(old);
}

void TControl::FitCaption() {
    const TRect old = FBounds;
    FBounds = BoundsForCaption();
    if (FBounds.Left != old.Left || FBounds.Top != old.Top || FBounds.Right != old.Right ||
        FBounds.Bottom != old.Bottom)
        Changed(old);
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    const TRect old = FBounds;
    FCaption = caption;
    FBounds = BoundsForCaption();
    Changed(old);
}

void TControl::SetFont(const TFont& font) {
    FFont = font;
    Changed();
}

void TControl::SetFontColor(TColor color) {
    if (FFont.Color == color) return;
    FFont.Color = color;
    Changed();
}

void TControl::SetVisible(bool visible) {
    if (FVisible == visible) return;
    FVisible = visible;
    Changed();
}

void TControl::Click() {
    if (OnClick) FOwner.RunEvent(OnClick);
}

void TControl::Repaint() {
    FOwner.Host().RepaintNow(*this);
}

void TControl::Changed(const TRect& oldBounds) {
    FOwner.Host().Changed(*this, oldBounds);
}

TRect TLabel::BoundsForCaption() const {
    const TRect& now = BoundsRect();
    if (!AutoSize) return now;
    const TSize size = Owner().Host().MeasureText(Font(), Caption());
    const int left = Alignment == TAlignment::RightJustify ? now.Right - size.Width : now.Left;
    return {left, now.Top, left + size.Width, now.Top + size.Height};
}

void TLabel::SetColor(TColor color) {
    if (FColor == color) return;
    FColor = color;
    Changed();
}

void TImage::LoadPicture(const std::string& resourceName) {
    FPicture = resourceName;
    Changed(); // a reload of the same name still repaints: the bitmap is read anew
}

void TImage::SetMarked(bool marked) {
    if (FMarked == marked) return;
    FMarked = marked;
    Changed();
}

TControl* TForm::FindControl(const std::string& name) const {
    for (const auto& control : FControls)
        if (control->Name == name) return control.get();
    return nullptr;
}

void TForm::RunEvent(const std::function<void()>& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (...) {
        Report(std::current_exception());
    }
    if (FDeferredError) {
        const std::exception_ptr deferred = FDeferredError;
        FDeferredError = nullptr;
        Report(deferred);
    }
}

void TForm::Report(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        FHost->ShowError(e.what());
    } catch (...) {
        FHost->ShowError("Unknown error");
    }
}
