#pragma once
// Labels and images are not windows: the form draws them itself, in creation order, so a
// later one covers an earlier one. Buttons and group boxes are child windows, which the
// system draws above all of them.
#include <windows.h>

#include "controls/Controls.h"

// The frame that marks an image (the picked card).
constexpr TColor MarkColor = clHighlight;
constexpr int MarkWidth = 3;

// The RGB value of a colour; a system colour is looked up now.
COLORREF ResolveColor(TColor color);

RECT ToRect(const TRect& bounds);

// Draws the form's background and every visible label and image that meets `clip` onto `dc`,
// in client coordinates. Nothing outside `clip` is touched.
void PaintControls(HDC dc, const TForm& form, const RECT& clip);

// The same through an off-screen bitmap, so the window never shows a half-drawn state.
void PaintBuffered(HDC dc, const TForm& form, const RECT& clip);
