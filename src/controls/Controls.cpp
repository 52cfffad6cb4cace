/*
 * Keeps the state of a form's controls and tells the form's host when it changes. A click passes
 * the form's admission check and then runs through RunEvent, which lets one handler run at a time
 * and turns exceptions into error boxes. The form also rescales its controls from a recorded
 * design and lists them for screen readers.
 */
#include "controls/Controls.h"

#include <cstdint>
#include <exception>

std::string ShortcutText(const TShortcut& shortcut) {
    if (!shortcut.Key) return "";
    std::string text = shortcut.Ctrl ? "Ctrl+" : "";
    if (shortcut.Shift) text += "Shift+";
    // The F goes before the key, so Ctrl with Function and key 5 reads Ctrl+F5.
    if (shortcut.Function) text += 'F';
    return text + shortcut.Key;
}

TControl::TControl(TForm& owner, TControlKind kind, std::string name)
    : Name(std::move(name)), Kind(kind), FOwner(owner) {}

void TControl::SetBounds(int left, int top, int width, int height) {
    const TRect old = FBounds;
    FBounds = {left, top, left + width, top + height};
    Changed(old);
}

// Unlike SetBounds, this stays silent when the rectangle comes out the same.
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
    // The new caption must be stored first, because a label measures its current caption here.
    FBounds = BoundsForCaption();
    Changed(old);
}

// Leaves the bounds alone; a caller that wants them to follow the new font calls FitCaption
// afterwards, as ScaleTo does.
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

bool TControl::Admitted() const {
    return OnClick && FOwner.Admits(*this);
}

bool TControl::Offered() const {
    return FOwner.Offers(*this);
}

// False means the handler was not run. An exception thrown by the handler is reported inside
// RunEvent, so true does not mean that it succeeded.
bool TControl::Click() {
    if (!Admitted()) return false;
    FOwner.RunEvent(OnClick);
    return true;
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
    // Right-justified text keeps its right edge: with Right at 100 and a width of 30, Left becomes
    // 70.
    const int left = Alignment == TAlignment::RightJustify ? now.Right - size.Width : now.Left;
    return {left, now.Top, left + size.Width, now.Top + size.Height};
}

void TLabel::SetColor(TColor color) {
    if (FColor == color) return;
    FColor = color;
    Changed();
}

void TImage::LoadPicture(const std::string& name) {
    FPicture = name;
    Changed(); // a reload of the same name still repaints
}

void TImage::SetMarked(bool marked) {
    if (FMarked == marked) return;
    FMarked = marked;
    Changed();
}

// The first call records the current bounds, font heights and client size as the 96 dpi design, so
// it must come before anything else has scaled them. Later calls scale from that record, not from
// the last result, so rounding errors do not add up.
void TForm::ScaleTo(int dpi) {
    if (FDesign.empty()) {
        for (const auto& control : FControls)
            FDesign.push_back({control->BoundsRect(), control->Font().Height});
        FDesignWidth = ClientWidth;
        FDesignHeight = ClientHeight;
    }
    FPixelsPerInch = dpi;
    ClientWidth = ScaleLength(FDesignWidth, dpi);
    ClientHeight = ScaleLength(FDesignHeight, dpi);
    // Controls and design entries are paired by position, so the order of the controls must not
    // change after the first call. A control added later has no entry and is not scaled.
    for (size_t i = 0; i < FControls.size() && i < FDesign.size(); ++i) {
        TControl& control = *FControls[i];
        const TDesign& design = FDesign[i];
        TFont font = control.Font();
        font.Height = ScaleLength(design.FontHeight, dpi);
        control.SetFont(font);
        // Edges scale, not sizes: neighbours that touch at 96 dpi still touch.
        const int left = ScaleLength(design.Bounds.Left, dpi),
                  top = ScaleLength(design.Bounds.Top, dpi);
        // At 144 dpi, edges 3 and 4 become 5 and 6, a width of 1; scaling the width itself would
        // give 2 and overlap the neighbour.
        control.SetBounds(left, top, ScaleLength(design.Bounds.Right, dpi) - left,
                          ScaleLength(design.Bounds.Bottom, dpi) - top);
        // Comes last because it measures with the scaled font and keeps the scaled edge the text
        // is aligned to.
        control.FitCaption();
    }
}

std::vector<TAccessItem> TForm::AccessItems() const {
    std::vector<TAccessItem> items = OnAccessItems ? OnAccessItems() : ControlItems();
    // An item is identified by its first part, whichever source listed it; one without parts keeps
    // the id it came with.
    for (TAccessItem& item : items)
        if (!item.Parts.empty()) item.Id = AccessId(*item.Parts.front());
    return items;
}

// Ids count from 1 over hidden controls too, so hiding one does not renumber the others. 0 means
// the control is not on this form.
long TForm::AccessId(const TControl& control) const {
    for (size_t i = 0; i < FControls.size(); ++i)
        if (FControls[i].get() == &control) return static_cast<long>(i + 1);
    return 0;
}

std::vector<TAccessItem> TForm::ControlItems() const {
    std::vector<TAccessItem> items;
    for (const auto& control : FControls) {
        if (!control->Visible()) continue;
        TAccessItem item;
        switch (control->Kind) {
        case TControlKind::Label:
            item.Role = TAccessRole::Text;
            break;
        case TControlKind::Image:
            item.Role = TAccessRole::Graphic;
            break;
        case TControlKind::Button:
            item.Role = TAccessRole::PushButton;
            break;
        case TControlKind::GroupBox:
            item.Role = TAccessRole::Grouping;
            break;
        }
        item.Name = control->Caption();
        item.Shortcut = ShortcutText(control->Shortcut);
        item.Bounds = control->BoundsRect();
        item.Parts = {control.get()};
        // Set even if the form would refuse the click now; that is a separate question from having
        // an action.
        if (control->OnClick) item.Action = control.get();
        items.push_back(std::move(item));
    }
    return items;
}

TControl* TForm::FindControl(const std::string& name) const {
    for (const auto& control : FControls)
        if (control->Name == name) return control.get();
    return nullptr;
}

void TForm::RunEvent(const std::function<void()>& handler) {
    // An event arriving while another runs is dropped, not queued.
    if (!handler || FRunning) return;
    struct TRunning {
        bool& Flag;
        explicit TRunning(bool& flag) : Flag(flag) { Flag = true; }
        ~TRunning() { Flag = false; } // a report that fails must not close the door for good
        TRunning(const TRunning&) = delete;
        // The guard lives to the end of the function, so events are still turned away while the
        // error boxes below are shown.
        TRunning& operator=(const TRunning&) = delete;
    } running(FRunning);
    std::exception_ptr error;
    try {
        handler();
    } catch (...) {
        error = std::current_exception();
    }
    FHost->EventEnded(); // before a report's box, so that the box stands over the window as left
    if (error || FDeferredError) FHost->SoonNow();
    if (error) Report(error);
    if (FDeferredError) {
        const std::exception_ptr deferred = FDeferredError;
        // Cleared before reporting, so it is shown once even if the report throws, and an error
        // deferred meanwhile is not wiped out.
        FDeferredError = nullptr;
        Report(deferred);
    }
}

void TForm::Report(std::exception_ptr error) {
    try {
        // Rethrowing is the way to get at the stored exception's type and message.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        FHost->ShowError(e.what());
    } catch (...) {
        FHost->ShowError("Unknown error");
    }
}
