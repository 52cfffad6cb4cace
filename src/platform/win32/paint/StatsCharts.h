#pragma once
// The statistics' two pictures drawn with GDI into any DC, at the pixels of the density they
// are drawn for: lines, marks, margins and text all scale with it, so they stay sharp. Only
// the system's colours are used, so Windows' high-contrast schemes hold.
#include <windows.h>

#include "stats/StatsPictures.h"

struct TChartColours {
    COLORREF Back;  // the picture's ground and what clears it (COLOR_WINDOW)
    COLORREF Text;  // labels, marks and the exact return (COLOR_WINDOWTEXT)
    COLORREF Line;  // the credit, the return achieved (COLOR_HIGHLIGHT)
    COLORREF Faint; // frame, guides and the usual range (COLOR_GRAYTEXT)
};
// The system's, read now: a picture drawn after the scheme changed takes the new one.
TChartColours SystemChartColours();

struct TChartStyle {
    TChartColours Colours;
    int Dpi = 96;
    HFONT Font = nullptr; // the labels'; nullptr: the DC's own
};

// The credit before each of the last spins, then now, from the lowest to the highest, with a
// coin put in marked by a triangle pointing up and a pay-out by one pointing down.
void DrawCreditChart(HDC dc, const RECT& area, const TCreditPicture& picture,
                     const TChartStyle& style);

// The return achieved against the spins played on a logarithmic scale, over the usual range
// after as many spins (hatched) and beside the exact return (a level line).
void DrawReturnChart(HDC dc, const RECT& area, const TReturnPicture& picture,
                     const TChartStyle& style);
