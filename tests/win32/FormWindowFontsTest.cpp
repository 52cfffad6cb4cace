// Caption fonts: every character has a glyph, at the asked pixel height and weight, in a
// face of the asked kind.
#include "FormWindowTestForm.h"

#include <cstdio>

#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/paint/Fonts.h"

namespace {

struct Realised {
    std::wstring Face;
    TEXTMETRICW Metrics{};
    bool AllGlyphs = false;
};

Realised Realise(HFONT font, const std::wstring& text) {
    Realised result;
    const TMemoryDC dc(nullptr);
    const TSelection selected(dc.Get(), font);
    result.Face = RealisedFace(font);
    GetTextMetricsW(dc.Get(), &result.Metrics);
    result.AllGlyphs = HasAllGlyphs(dc.Get(), text);
    return result;
}

struct FontCase {
    const char* Name;
    int Height;
    bool Bold;
    const char* Text;
    bool Serif;
};
void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.Name << " " << c.Height;
}

const FontCase FontCases[] = {
    {"MS Sans Serif", -11, false, "10 руб.", false},
    {"MS Sans Serif", -11, true, "10 руб.", false},
    {"MS Sans Serif", -13, false, "Ставка 1", false},
    {"MS Sans Serif", -11, false, "Pay Out 125", false},
    {"Times New Roman", -16, false, "10 руб.", true},
    {"Times New Roman", -24, true, "777", true},
};

class CaptionFont : public testing::TestWithParam<FontCase> {};

TEST_P(CaptionFont, HasEveryCharacterAtTheAskedHeightWeightAndKind) {
    const FontCase& c = GetParam();
    TFont font;
    font.Name = c.Name;
    font.Height = c.Height;
    font.Bold = c.Bold;
    const std::wstring text = Widen(c.Text);
    const Realised realised = Realise(FontFor(font, text), text);
    const std::string context = std::string(c.Name) + " " + std::to_string(c.Height) +
                                (c.Bold ? " bold" : "") + " for \"" + c.Text + "\" became " +
                                Narrow(realised.Face);
    std::printf("[ font     ] %s\n", context.c_str());
    EXPECT_TRUE(realised.AllGlyphs) << context;
    const TEXTMETRICW& metrics = realised.Metrics;
    // The mapper may round a scaled face's em by a pixel; a cell height taken for the
    // character height (lfHeight > 0) would be off by the internal leading, 2 pixels or more.
    EXPECT_NEAR(metrics.tmHeight - metrics.tmInternalLeading, -c.Height, 1) << context;
    EXPECT_EQ(metrics.tmWeight >= FW_BOLD, c.Bold) << context << ", weight " << metrics.tmWeight;
    EXPECT_EQ((metrics.tmPitchAndFamily & 0xF0) == FF_ROMAN, c.Serif) << context;
}

INSTANTIATE_TEST_SUITE_P(FormWindow, CaptionFont, testing::ValuesIn(FontCases));

// Another face only when the asked one lacks a character: digits keep MS Sans Serif, and
// roubles keep it too where it has Cyrillic.
TEST(CaptionFontChoice, ChangesFaceOnlyForMissingCharacters) {
    TFont font;
    const std::wstring rub = Widen("10 руб.");
    const HFONT digits = FontFor(font, L"125");
    const bool digitsFontHasCyrillic = Realise(digits, rub).AllGlyphs;
    EXPECT_EQ(FontFor(font, rub) == digits, digitsFontHasCyrillic)
        << Narrow(RealisedFace(digits)) << (digitsFontHasCyrillic ? " has" : " lacks")
        << " Cyrillic; roubles drawn in " << Narrow(RealisedFace(FontFor(font, rub)));
}

// GB2312 would trade the face for an unrelated one on a Western system; the labels that
// carry it show digits, which the asked face has.
TEST(CaptionFontChoice, CharsetThatWouldReplaceTheFaceIsLeftOut) {
    TFont western, chinese;
    chinese.Charset = GB2312_CHARSET_;
    EXPECT_EQ(RealisedFace(FontFor(chinese, L"500")), RealisedFace(FontFor(western, L"500")));
}

using FormWindowFonts = FormWindowFixture;

TEST_F(FormWindowFonts, ButtonAndLabelCaptionsInRoublesHaveAllTheirGlyphs) {
    const std::wstring rub = Widen("10 руб.");
    const auto buttonFont =
        reinterpret_cast<HFONT>(SendMessageW(Handle(Form.Rub), WM_GETFONT, 0, 0));
    ASSERT_NE(buttonFont, nullptr);
    EXPECT_TRUE(Realise(buttonFont, rub).AllGlyphs) << Narrow(RealisedFace(buttonFont));
    const HFONT labelFont = FontFor(Form.Ink->Font(), Widen(Form.Ink->Caption()));
    EXPECT_TRUE(Realise(labelFont, rub).AllGlyphs) << Narrow(RealisedFace(labelFont));
}

TEST_F(FormWindowFonts, NewButtonCaptionGetsAFontThatHasIt) {
    Form.A->SetCaption("руб.");
    const auto font = reinterpret_cast<HFONT>(SendMessageW(Handle(Form.A), WM_GETFONT, 0, 0));
    EXPECT_TRUE(Realise(font, Widen("руб.")).AllGlyphs) << Narrow(RealisedFace(font));
    wchar_t caption[16] = {};
    GetWindowTextW(Handle(Form.A), caption, 16);
    EXPECT_EQ(Widen("руб."), caption);
}

// The caption's ink reaches the end of an auto-sized label and no further: measured and
// drawn with the same font.
TEST_F(FormWindowFonts, AutoSizedLabelFitsItsInk) {
    TLabel& label = *Form.Grown;
    label.SetCaption("10 руб.");
    const TPixels shot = RenderForm(Form);
    const uint32_t form = FormRgb();
    int lastInk = -1;
    for (int x = label.Left(); x < label.Left() + label.Width() + 10; ++x)
        for (int y = label.Top(); y < label.Top() + label.Height(); ++y)
            if (shot.At(x, y) != 0xFFFFFF && shot.At(x, y) != form) lastInk = x;
    EXPECT_GE(lastInk, label.Left() + label.Width() - 4) << "width " << label.Width();
    EXPECT_LT(lastInk, label.Left() + label.Width()) << "width " << label.Width();
}

} // namespace
