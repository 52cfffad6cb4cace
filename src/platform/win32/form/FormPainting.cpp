// The form window's painting and how a change of a control reaches the screen: the form
// painted through a buffer, the children's colours, invalidation, and the children following
// their controls.
#include <windows.h>

#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/form/FormWindow.h"
#include "platform/win32/paint/Fonts.h"
#include "platform/win32/paint/Painting.h"

namespace {

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool IsShown(HWND child) {
    return (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A child drawn over the form's painting (a group box), which must be drawn again after it.
bool IsTransparent(HWND child) {
    return (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

} // namespace

LRESULT TFormWindow::OnPaint() {
    const TPaintDC paint(Handle());
    // The first paint has no earlier image on the screen to flicker over: it draws straight.
    if (FPainted)
        PaintBuffered(paint.Get(), FForm, paint.Area());
    else
        PaintControls(paint.Get(), FForm, paint.Area());
    FPainted = true;
    return 0;
}

// Buttons and group boxes stand on the form's colour, and a group box writes its caption in
// its own font colour.
LRESULT TFormWindow::OnControlColor(WPARAM wParam, LPARAM lParam) {
    const auto dc = reinterpret_cast<HDC>(wParam);
    SetBkColor(dc, ResolveColor(FForm.Color));
    if (const TControl* control = ControlOf(reinterpret_cast<HWND>(lParam)))
        SetTextColor(dc, ResolveColor(PaintedText(*control)));
    if (IsSystemColor(FForm.Color))
        return reinterpret_cast<LRESULT>(GetSysColorBrush(SystemColorIndex(FForm.Color)));
    if (!FFormBrush.Get()) FFormBrush.Reset(CreateSolidBrush(ResolveColor(FForm.Color)));
    return reinterpret_cast<LRESULT>(FFormBrush.Get());
}

// High contrast switched on or off, or the system's colours changed: everything is drawn
// again in the colours that now hold.
LRESULT TFormWindow::OnSettingChange(UINT message, WPARAM wParam, LPARAM lParam) {
    FFormBrush.Reset(nullptr);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return DefWindowProcW(Handle(), message, wParam, lParam);
}

// A painted control is redrawn at the next ordinary paint: its old and its new box. A group
// box over it is redrawn too, since the form paints under it.
void TFormWindow::Invalidate(const TRect& bounds) {
    RECT box = ToRect(bounds);
    InvalidateRect(Handle(), &box, FALSE);
    for (const auto& [control, child] : FChildren) {
        RECT frame = ToRect(control->BoundsRect()), common{};
        if (!IsTransparent(child) || !IntersectRect(&common, &frame, &box)) continue;
        OffsetRect(&common, -frame.left, -frame.top);
        InvalidateRect(child, &common, FALSE);
    }
}

void TFormWindow::Changed(TControl& control, const TRect& oldBounds) {
    if (!Handle()) return;
    AccessChangeLater();
    if (control.IsWindowed()) {
        UpdateChild(control);
        return;
    }
    if (!FShown) return;
    Invalidate(oldBounds);
    Invalidate(control.BoundsRect());
    // A repaint at once must also clear where the control stood before (a shorter caption).
    RECT old = ToRect(oldBounds), now = ToRect(control.BoundsRect());
    if (EqualRect(&old, &now)) return;
    RECT& vacated = FVacated[&control];
    UnionRect(&vacated, &vacated, &old);
}

void TFormWindow::UpdateChild(TControl& control) {
    const HWND child = HandleOf(control);
    if (!child) return;
    const std::wstring caption = Widen(control.Caption());
    if (WindowText(child) != caption) SetWindowTextW(child, caption.c_str());
    RECT placed{};
    GetWindowRect(child, &placed);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&placed), 2);
    const RECT bounds = ToRect(control.BoundsRect());
    if (!EqualRect(&placed, &bounds))
        SetWindowPos(child, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    const HFONT font = FontFor(control.Font(), caption); // a new caption may need another face
    if (reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)) != font)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (control.Visible() == IsShown(child)) return;
    if (FForm.Running())
        FVisibilityBehind = true;
    else
        ApplyVisibility(control, child);
}

void TFormWindow::ApplyVisibility(TControl& control, HWND child) {
    if (!control.Visible() && GetFocus() == child) FocusAfterHiding(control);
    ShowWindow(child, control.Visible() ? SW_SHOWNA : SW_HIDE);
    if (control.Visible())
        FocusIfNextStep(control);
    else
        Invalidate(control.BoundsRect()); // what it covered shows again
}

// A handler's buttons come out together as it left them, what it showed before what it hid:
// a focused button that goes finds the next step's button already there, so the focus moves
// once, straight to it, and a screen reader never hears it rest on the window between the
// two (nor on a button that came and went within the handler).
void TFormWindow::EventEnded() {
    if (!FVisibilityBehind || !Handle()) return;
    FVisibilityBehind = false;
    for (const bool showing : {true, false})
        for (const auto& control : FForm.Controls()) {
            const HWND child = HandleOf(*control);
            if (child && control->Visible() == showing && IsShown(child) != showing)
                ApplyVisibility(*control, child);
        }
}

void TFormWindow::RepaintNow(TControl& control) {
    if (!FShown) return; // nothing to see: showing the window paints it whole
    if (control.IsWindowed()) {
        // A null window would mean the whole desktop here.
        if (const HWND child = HandleOf(control))
            RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    // Only this label's rectangle is drawn, straight onto the window: the reel animation
    // repaints up to nine cells a step, and a full update pass for each would eat the pace.
    // WS_CLIPCHILDREN keeps the buttons above it; a group box frame over it is drawn again.
    RECT box = ToRect(control.BoundsRect());
    if (const auto vacated = FVacated.find(&control); vacated != FVacated.end()) {
        UnionRect(&box, &box, &vacated->second);
        FVacated.erase(vacated);
    }
    PaintBuffered(TWindowDC(Handle()).Get(), FForm, box);
    ValidateRect(Handle(), &box);
    for (const auto& [other, child] : FChildren) {
        RECT frame = ToRect(other->BoundsRect()), common{};
        if (!IsTransparent(child) || !other->Visible() || !IntersectRect(&common, &frame, &box))
            continue;
        OffsetRect(&common, -frame.left, -frame.top);
        RedrawWindow(child, &common, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

TSize TFormWindow::MeasureText(const TFont& font, const std::string& text) {
    return MeasureCaption(font, text);
}
