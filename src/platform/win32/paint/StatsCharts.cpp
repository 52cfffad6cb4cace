#include "platform/win32/paint/StatsCharts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/NumText.h"
#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/Text.h"
#include "stats/StatsText.h"

TChartColours SystemChartColours() {
    return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_HIGHLIGHT),
            GetSysColor(COLOR_GRAYTEXT)};
}

namespace {
// Pixels at 96 per inch, at the chart's density; never less than one.
int Scaled(int pixels, int dpi) {
    return std::max(1, MulDiv(pixels, dpi, 96));
}

// The DC's state, given back at the end however the drawing went: clip, modes, colours.
class TSavedState {
public:
    explicit TSavedState(HDC dc) : FDc(dc), FLevel(SaveDC(dc)) {}
    ~TSavedState() {
        if (FLevel) RestoreDC(FDc, FLevel);
    }
    TSavedState(const TSavedState&) = delete;
    TSavedState& operator=(const TSavedState&) = delete;

private:
    HDC FDc;
    int FLevel;
};

SIZE TextSize(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// `align` as SetTextAlign takes it: where (x, y) stands on the text.
void Write(HDC dc, int x, int y, const std::wstring& text, UINT align) {
    SetTextAlign(dc, align);
    TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// A filled triangle of `size` centred on (x, y), its point up or down.
void Triangle(HDC dc, int x, int y, int size, bool up) {
    const int half = std::max(size / 2, 1), sign = up ? 1 : -1;
    const POINT corners[3] = {
        {x, y - sign * half}, {x - half, y + sign * half}, {x + half, y + sign * half}};
    Polygon(dc, corners, 3);
}

// What a legend's entry shows before its words.
enum class TSwatch { Line, Level, Range, Coin, PayOut };
struct TLegendEntry {
    TSwatch Swatch;
    std::wstring Text;
};

// The drawing tools of one chart at its density and in its colours.
struct TTools {
    explicit TTools(const TChartStyle& style)
        : Style(style), Thin(Scaled(1, style.Dpi)), Thick(Scaled(2, style.Dpi)),
          LinePen(CreatePen(PS_SOLID, Thick, style.Colours.Line)),
          TextPen(CreatePen(PS_SOLID, Thin, style.Colours.Text)),
          FaintPen(CreatePen(PS_SOLID, Thin, style.Colours.Faint)),
          TextBrush(CreateSolidBrush(style.Colours.Text)),
          Hatch(CreateHatchBrush(HS_BDIAGONAL, style.Colours.Faint)) {}
    const TChartStyle& Style;
    const int Thin, Thick;
    TGdiObject<HPEN> LinePen, TextPen, FaintPen;
    TGdiObject<HBRUSH> TextBrush, Hatch;
};

// The parts every chart has: its ground and frame, the legend across the top, the labels of
// the levels down the left, a line of labels under the plot, and the plot between them.
struct TChartFrame {
    RECT Plot{};
    int LineHeight = 0;
};

TChartFrame DrawFrame(HDC dc, const RECT& area, const TTools& tools,
                      const std::vector<TLegendEntry>& legend,
                      const std::vector<std::wstring>& levelLabels) {
    const TChartColours& colours = tools.Style.Colours;
    const int dpi = tools.Style.Dpi;
    {
        const TGdiObject<HBRUSH> ground(CreateSolidBrush(colours.Back));
        FillRect(dc, &area, ground.Get());
        const TSelection pen(dc, tools.FaintPen.Get());
        const TSelection hollow(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, area.left, area.top, area.right, area.bottom);
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    TChartFrame frame;
    frame.LineHeight = metrics.tmHeight;
    const int margin = Scaled(6, dpi), space = Scaled(8, dpi), swatch = Scaled(16, dpi);

    // The legend flows across the top, onto more lines where the picture is narrow.
    int x = area.left + margin, y = area.top + margin;
    const int line = frame.LineHeight, middle = line / 2;
    for (const TLegendEntry& entry : legend) {
        const int width = swatch + Scaled(4, dpi) + TextSize(dc, entry.Text).cx;
        if (x > area.left + margin && x + width > area.right - margin) {
            x = area.left + margin;
            y += line;
        }
        const int top = y + middle - Scaled(4, dpi), bottom = y + middle + Scaled(4, dpi);
        switch (entry.Swatch) {
        case TSwatch::Line: {
            const TSelection pen(dc, tools.LinePen.Get());
            Line(dc, x, y + middle, x + swatch, y + middle);
            break;
        }
        case TSwatch::Level: {
            const TSelection pen(dc, tools.TextPen.Get());
            Line(dc, x, y + middle, x + swatch, y + middle);
            break;
        }
        case TSwatch::Range: {
            const TSelection pen(dc, tools.FaintPen.Get());
            const TSelection brush(dc, tools.Hatch.Get());
            Rectangle(dc, x, top, x + swatch, bottom);
            break;
        }
        case TSwatch::Coin:
        case TSwatch::PayOut: {
            const TSelection pen(dc, tools.TextPen.Get());
            const TSelection brush(dc, tools.TextBrush.Get());
            Triangle(dc, x + swatch / 2, y + middle, Scaled(8, dpi), entry.Swatch == TSwatch::Coin);
            break;
        }
        }
        Write(dc, x + swatch + Scaled(4, dpi), y, entry.Text, TA_LEFT | TA_TOP);
        x += width + space;
    }
    int labels = 0;
    for (const std::wstring& label : levelLabels)
        labels = std::max(labels, static_cast<int>(TextSize(dc, label).cx));
    frame.Plot = {area.left + margin + labels + Scaled(4, dpi), y + line + space / 2 + middle,
                  area.right - margin - Scaled(4, dpi),
                  area.bottom - margin - line - Scaled(2, dpi)};
    if (frame.Plot.bottom <= frame.Plot.top) frame.Plot.bottom = frame.Plot.top + 1;
    if (frame.Plot.right <= frame.Plot.left) frame.Plot.right = frame.Plot.left + 1;
    return frame;
}

// A level across the plot with its label at the left, centred on it.
void DrawLevel(HDC dc, const TChartFrame& frame, const TTools& tools, int y,
               const std::wstring& label) {
    const TSelection pen(dc, tools.FaintPen.Get());
    Line(dc, frame.Plot.left, y, frame.Plot.right, y);
    Write(dc, frame.Plot.left - Scaled(4, tools.Style.Dpi), y - frame.LineHeight / 2, label,
          TA_RIGHT | TA_TOP);
}

// The labels under the plot, at its two ends.
void DrawEnds(HDC dc, const TChartFrame& frame, const std::wstring& left, const std::wstring& right,
              int dpi) {
    const int y = frame.Plot.bottom + Scaled(2, dpi);
    Write(dc, frame.Plot.left, y, left, TA_LEFT | TA_TOP);
    Write(dc, frame.Plot.right, y, right, TA_RIGHT | TA_TOP);
}

void DrawNothingYet(HDC dc, const TChartFrame& frame) {
    Write(dc, (frame.Plot.left + frame.Plot.right) / 2,
          (frame.Plot.top + frame.Plot.bottom - frame.LineHeight) / 2, L"no spins yet",
          TA_CENTER | TA_TOP);
}

// Maps a value between `low` and `high` onto the plot's height, bottom to top.
struct TScale {
    double Low, High;
    int Top, Bottom;
    int At(double value) const {
        // Far beyond the plot (the range over the first spins) is as good as just beyond it.
        const double share = std::clamp(High > Low ? (value - Low) / (High - Low) : 0.5, -1.0, 2.0);
        return Bottom - static_cast<int>(std::lround(share * (Bottom - Top)));
    }
};

// A tidy step for levels that cover `span` in at most four steps: 1, 2 or 5 times a power of
// ten.
double LevelStep(double span) {
    if (!(span > 0)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(span / 4)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (span / (step * power) <= 4) return step * power;
    return 10 * power;
}

// Ready for drawing inside `area` in the chart's font and colours; everything is given back
// at the end.
class TChartDC {
public:
    TChartDC(HDC dc, const RECT& area, const TChartStyle& style)
        : FState(dc), FFont(dc, style.Font ? static_cast<HGDIOBJ>(style.Font)
                                           : GetCurrentObject(dc, OBJ_FONT)) {
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, style.Colours.Text);
    }

private:
    TSavedState FState;
    TSelection FFont;
};

// Only the plot is drawn on until the scope ends.
class TPlotClip {
public:
    TPlotClip(HDC dc, const RECT& plot, int overhang) : FState(dc) {
        IntersectClipRect(dc, plot.left - overhang, plot.top - overhang, plot.right + overhang,
                          plot.bottom + overhang);
    }

private:
    TSavedState FState;
};
} // namespace

void DrawCreditChart(HDC dc, const RECT& area, const TCreditPicture& picture,
                     const TChartStyle& style) {
    const TChartDC ready(dc, area, style);
    const TTools tools(style);
    const std::wstring lowest = Widen(GroupedNumText(picture.Lowest)),
                       highest = Widen(GroupedNumText(picture.Highest));
    const TChartFrame frame = DrawFrame(
        dc, area, tools,
        {{TSwatch::Line, L"credit"}, {TSwatch::Coin, L"coin in"}, {TSwatch::PayOut, L"paid out"}},
        {lowest, highest});
    const size_t points = picture.Points.size();
    if (points < 2) {
        DrawNothingYet(dc, frame);
        return;
    }
    // The lowest and the highest at the plot's edges; one level alone in the middle.
    const TScale scale{double(picture.Lowest), double(picture.Highest), frame.Plot.top,
                       frame.Plot.bottom};
    DrawLevel(dc, frame, tools, scale.At(picture.Highest), highest);
    if (picture.Highest != picture.Lowest)
        DrawLevel(dc, frame, tools, scale.At(picture.Lowest), lowest);
    const size_t spins = points - 1;
    DrawEnds(dc, frame,
             Widen(spins == 1 ? "1 spin ago" : GroupedNumText(int64_t(spins)) + " spins ago"),
             L"now", style.Dpi);

    const int width = frame.Plot.right - frame.Plot.left;
    std::vector<POINT> line(points);
    for (size_t i = 0; i < points; ++i)
        line[i] = {frame.Plot.left + static_cast<int>(int64_t(width) * int64_t(i) / int64_t(spins)),
                   scale.At(picture.Points[i].Credit)};
    const int mark = Scaled(8, style.Dpi);
    const TPlotClip clip(dc, frame.Plot, mark);
    {
        const TSelection pen(dc, tools.LinePen.Get());
        Polyline(dc, line.data(), static_cast<int>(points));
    }
    const TSelection pen(dc, tools.TextPen.Get());
    const TSelection brush(dc, tools.TextBrush.Get());
    for (size_t i = 0; i < points; ++i) {
        if (picture.Points[i].CoinsIn > 0) Triangle(dc, line[i].x, line[i].y, mark, true);
        if (picture.Points[i].PaidOut > 0) Triangle(dc, line[i].x, line[i].y, mark, false);
    }
}

void DrawReturnChart(HDC dc, const RECT& area, const TReturnPicture& picture,
                     const TChartStyle& style) {
    const TChartDC ready(dc, area, style);
    const TTools tools(style);
    // From no return to a tidy level above all that was achieved, the usual range now and the
    // exact return: the range over the first few spins reaches far higher, and is cut.
    double top = std::max(picture.Exact, picture.Now.High);
    for (const auto& point : picture.Achieved) top = std::max(top, point.Return);
    const double step = LevelStep(top * 1.1);
    top = std::max(step, std::ceil(top * 1.1 / step) * step);
    std::vector<double> levels;
    std::vector<std::wstring> labels;
    for (double level = 0; level <= top + step / 2; level += step) {
        levels.push_back(level);
        labels.push_back(Widen(GroupedNumText(std::llround(level * 100)) + " %"));
    }
    const TChartFrame frame =
        DrawFrame(dc, area, tools,
                  {{TSwatch::Line, L"your return"},
                   {TSwatch::Level, L"exact " + Widen(PercentText(picture.Exact))},
                   {TSwatch::Range, L"usual range"}},
                  labels);
    if (picture.Achieved.empty()) {
        DrawNothingYet(dc, frame);
        return;
    }
    const TScale scale{0, top, frame.Plot.top, frame.Plot.bottom};
    for (size_t i = 0; i < levels.size(); ++i)
        DrawLevel(dc, frame, tools, scale.At(levels[i]), labels[i]);
    const int64_t spins = picture.Achieved.back().Spins;
    DrawEnds(dc, frame, L"1 spin", Widen(GroupedNumText(spins) + (spins == 1 ? " spin" : " spins")),
             style.Dpi);

    // Spins on a logarithmic scale: the range narrows as the spins multiply.
    const int width = frame.Plot.right - frame.Plot.left;
    const double span = std::log(double(std::max<int64_t>(spins, 1)));
    const auto xAt = [&](int64_t count) {
        if (!(span > 0)) return frame.Plot.right;
        const double share = std::log(double(std::max<int64_t>(count, 1))) / span;
        return frame.Plot.left + static_cast<int>(std::lround(std::min(share, 1.0) * width));
    };
    const TPlotClip clip(dc, frame.Plot, tools.Thick);
    if (picture.Band.size() > 1) {
        std::vector<POINT> range;
        for (const TBandPoint& point : picture.Band)
            range.push_back({xAt(point.Spins), scale.At(point.Band.High)});
        for (auto point = picture.Band.rbegin(); point != picture.Band.rend(); ++point)
            range.push_back({xAt(point->Spins), scale.At(point->Band.Low)});
        const TSelection pen(dc, tools.FaintPen.Get());
        const TSelection brush(dc, tools.Hatch.Get());
        Polygon(dc, range.data(), static_cast<int>(range.size()));
    }
    {
        const TSelection pen(dc, tools.TextPen.Get());
        Line(dc, frame.Plot.left, scale.At(picture.Exact), frame.Plot.right,
             scale.At(picture.Exact));
    }
    std::vector<POINT> line;
    for (const auto& point : picture.Achieved)
        line.push_back({xAt(point.Spins), scale.At(point.Return)});
    const TSelection pen(dc, tools.LinePen.Get());
    if (line.size() == 1) line.push_back({line[0].x - tools.Thick, line[0].y}); // a dot at least
    Polyline(dc, line.data(), static_cast<int>(line.size()));
}
