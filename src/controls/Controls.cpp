#include "controls/Controls.h"

#include <exception>

TControl::TControl(TForm& owner, TControlKind kind, std::string name)
    : Name(std::move(name)), Kind(kind), FOwner(owner) {}

void TControl::SetVisible(bool visible) {
    if (FVisible == visible) return;
    FVisible = visible;
    Changed();
}

void TControl::Changed(const TRect& oldBounds) {
    FOwner.Host().Changed(*this, oldBounds);
}

void TLabel::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    const TRect old = BoundsRect();
    FCaption = caption;
    if (AutoSize) {
        const TSize size = Owner().Host().MeasureText(Font, FCaption);
        if (Alignment == TAlignment::RightJustify) Left = old.Right - size.Width;
        Width = size.Width;
        Height = size.Height;
    }
    Changed(old);
}

void TLabel::SetColor(TColor color) {
    if (Color == color) return;
    Color = color;
    Changed();
}

void TLabel::SetFontColor(TColor color) {
    if (Font.Color == color) return;
    Font.Color = color;
    Changed();
}

void TLabel::Repaint() {
    Owner().Host().RepaintNow(*this);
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

void TImage::Click() {
    if (OnClick) Owner().RunEvent(OnClick);
}

void TButton::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    Changed();
}

void TButton::Click() {
    if (OnClick) Owner().RunEvent(OnClick);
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
