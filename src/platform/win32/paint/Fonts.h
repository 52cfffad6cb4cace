#pragma once
// Fonts for captions. A caption is drawn in the face its control asks for when that face has
// every character of it; otherwise in a TrueType face of the same pixel height and weight
// that has them, so "10 руб." never shows boxes, whatever the system's code page.
#include <windows.h>

#include <string>

#include "controls/Controls.h"

// The font to draw `text` in for `font`. The handle belongs to a process-wide cache: never
// delete it.
HFONT FontFor(const TFont& font, const std::wstring& text);

// True when the font selected into `dc` has a glyph of its own for every character of
// `text` (no default glyph, no box).
bool HasAllGlyphs(HDC dc, const std::wstring& text);

// Face name of a font as the system realised it ("Liberation Sans" for "Arial" on Linux).
std::wstring RealisedFace(HFONT font);

// Size of `text` drawn on one line in the font FontFor picks: the size of an auto-sized label.
TSize MeasureCaption(const TFont& font, const std::string& text);
