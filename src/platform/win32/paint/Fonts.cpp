#include "platform/win32/paint/Fonts.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/Text.h"

namespace {

// Faces tried, in order, when the asked face lacks a character of a caption. The Windows
// names come first; on Linux they resolve to Liberation or DejaVu, which are named too so
// the probe does not depend on the substitution table.
const wchar_t* const SansFallbacks[] = {L"Microsoft Sans Serif", L"Tahoma", L"Arial",
                                        L"Liberation Sans", L"DejaVu Sans"};
const wchar_t* const SerifFallbacks[] = {L"Times New Roman", L"Liberation Serif", L"DejaVu Serif"};

bool IsSerifFace(const std::wstring& face) {
    for (const wchar_t* serif :
         {L"Times New Roman", L"Times", L"Liberation Serif", L"DejaVu Serif", L"Georgia", L"Serif"})
        if (lstrcmpiW(face.c_str(), serif) == 0) return true;
    return false;
}

// One memory DC for probing and measuring; it lives as long as the program.
HDC ProbeDC() {
    static const TMemoryDC dc(nullptr);
    return dc.Get();
}

using FontKey = std::tuple<std::wstring, int, bool, int>; // face, height, bold, charset

// Every font made lives until the program ends (GDI frees it with the process): a caption's
// font can be picked in the middle of a paint, and reused handles keep that cheap.
HFONT CachedFont(const std::wstring& face, int height, bool bold, int charset) {
    static std::map<FontKey, HFONT> fonts;
    HFONT& slot = fonts[FontKey{face, height, bold, charset}];
    if (slot) return slot;
    LOGFONTW log{};
    log.lfHeight = height; // negative: character height in pixels, as the control asks
    log.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    log.lfCharSet = static_cast<BYTE>(charset);
    log.lfOutPrecision = OUT_DEFAULT_PRECIS;
    log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    log.lfQuality = DEFAULT_QUALITY;
    // Wine's font mapper gives a sans face for "Times New Roman" unless the family says roman.
    log.lfPitchAndFamily = VARIABLE_PITCH | (IsSerifFace(face) ? FF_ROMAN : FF_SWISS);
    face.copy(log.lfFaceName, LF_FACESIZE - 1);
    slot = CreateFontIndirectW(&log);
    return slot;
}

// Every label asks at every paint, mostly for digits and letters it asked for before: the
// characters a font was found to have are kept, and only a text with others is probed.
bool Covers(HFONT font, const std::wstring& text) {
    static std::map<HFONT, std::set<wchar_t>> known;
    std::set<wchar_t>& has = known[font];
    if (std::all_of(text.begin(), text.end(), [&](wchar_t c) { return has.count(c) != 0; }))
        return true;
    const HDC dc = ProbeDC();
    const TSelection probe(dc, font);
    if (!HasAllGlyphs(dc, text)) return false;
    has.insert(text.begin(), text.end());
    return true;
}

// The charset is honoured only while the mapper keeps the asked face for it. Asking "MS Sans
// Serif" for GB2312 on a Western system (or under Wine) yields an unrelated face, and the
// labels that carry that charset show digits and Latin letters only: there the look of the
// face matters more than a charset none of their characters needs. The charset's font stays
// available as the first fallback, for a caption that does need it.
HFONT CharsetFont(const TFont& font, const std::wstring& face) {
    if (font.Charset == DEFAULT_CHARSET_) return nullptr;
    return CachedFont(face, font.Height, font.Bold, font.Charset);
}

HFONT PrimaryFont(const TFont& font) {
    static std::map<FontKey, HFONT> chosen;
    const std::wstring face = Widen(font.Name);
    HFONT& slot = chosen[FontKey{face, font.Height, font.Bold, font.Charset}];
    if (slot) return slot;
    slot = CachedFont(face, font.Height, font.Bold, DEFAULT_CHARSET);
    const HFONT withCharset = CharsetFont(font, face);
    if (withCharset && RealisedFace(withCharset) == RealisedFace(slot)) slot = withCharset;
    return slot;
}

} // namespace

bool HasAllGlyphs(HDC dc, const std::wstring& text) {
    if (text.empty()) return true;
    const int length = static_cast<int>(text.size());
    std::vector<WORD> glyphs(text.size());
    if (GetGlyphIndicesW(dc, text.c_str(), length, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) ==
        GDI_ERROR)
        return false;
    for (WORD glyph : glyphs)
        if (glyph == 0xFFFF) return false;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (metrics.tmPitchAndFamily & TMPF_TRUETYPE) return true;
    // A raster face holds the characters of its code page only, whatever the glyph indices
    // say on a given system: the text must survive the trip through that code page.
    CHARSETINFO info{};
    const UINT_PTR charset = static_cast<UINT_PTR>(GetTextCharset(dc));
    if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(charset), &info, TCI_SRCCHARSET))
        return true;
    BOOL usedDefault = FALSE;
    WideCharToMultiByte(info.ciACP, WC_NO_BEST_FIT_CHARS, text.c_str(), length, nullptr, 0, nullptr,
                        &usedDefault);
    return !usedDefault;
}

std::wstring RealisedFace(HFONT font) {
    const HDC dc = ProbeDC();
    const TSelection probe(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    return face;
}

HFONT FontFor(const TFont& font, const std::wstring& text) {
    const HFONT primary = PrimaryFont(font);
    if (Covers(primary, text)) return primary;
    const std::wstring face = Widen(font.Name);
    const HFONT withCharset = CharsetFont(font, face);
    if (withCharset && Covers(withCharset, text)) return withCharset;
    std::vector<const wchar_t*> candidates;
    if (IsSerifFace(face)) candidates.assign(std::begin(SerifFallbacks), std::end(SerifFallbacks));
    candidates.insert(candidates.end(), std::begin(SansFallbacks), std::end(SansFallbacks));
    for (const wchar_t* candidate : candidates) {
        const HFONT fallback = CachedFont(candidate, font.Height, font.Bold, DEFAULT_CHARSET);
        if (Covers(fallback, text)) return fallback;
    }
    return primary; // nothing has them all: the asked face at least keeps its look
}

TSize MeasureCaption(const TFont& font, const std::string& text) {
    const std::wstring wide = Widen(text);
    const HDC dc = ProbeDC();
    const TSelection probe(dc, FontFor(font, wide));
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // An empty caption still has the height of a line, as a label drawn with it would.
    return {static_cast<int>(extent.cx), static_cast<int>(metrics.tmHeight)};
}
