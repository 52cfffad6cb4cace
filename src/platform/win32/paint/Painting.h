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

// Whether Windows' high-contrast mode is on. Tests answer for the system, which cannot be
// switched to it everywhere (not under Wine).
using THighContrastQuery = bool (*)();
void SetHighContrastQuery(THighContrastQuery query); // nullptr: ask the system again
bool HighContrast();
// A label's colours as painted: its own, or in high contrast the system's pair that stands
// for them (a white cell the window's, a red one the selection's, the rest the form's, with
// grey text staying grey), so that every caption stays readable.
TColor PaintedBackground(const TLabel& label);
TColor PaintedText(const TLabel& label);
// A group box's caption colour.
TColor PaintedText(const TControl& control);

RECT ToRect(const TRect& bounds);

// Draws the form's background and every visible label and image that meets `clip` onto `dc`,
// in client coordinates. Nothing outside `clip` is touched.
void PaintControls(HDC dc, const TForm& form, const RECT& clip);

// The same through an off-screen bitmap, so the window never shows a half-drawn state.
void PaintBuffered(HDC dc, const TForm& form, const RECT& clip);
