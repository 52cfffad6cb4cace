// The card pictures as the game draws them for the window's pixels per inch.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <tuple>

#include "GameWindowFixture.h"
#include "Pixels.h"
#include "art/CardArt.h"
#include "platform/win32/Bitmaps.h"

namespace {

// The committed picture, which this test program carries and the game no longer does.
TPixels CommittedPicture(const std::string& name) {
    const std::wstring resource = L"COMMITTED_" + Widen(name);
    const TGdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(LoadImageW(
        GetModuleHandleW(nullptr), resource.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return bitmap.Get() ? BitmapPixels(bitmap.Get()) : TPixels{};
}

TPixels DrawnPicture(const std::string& name, int dpi) {
    const HBITMAP bitmap = PictureBitmap(name, dpi);
    return bitmap ? BitmapPixels(bitmap) : TPixels{};
}

// How many of the picture's 2 x 2 blocks, counted from its corner, hold more than one colour:
// none in a picture doubled from one half its size.
int MixedBlocks(const TPixels& picture) {
    int mixed = 0;
    for (int y = 0; y + 1 < picture.Height; y += 2)
        for (int x = 0; x + 1 < picture.Width; x += 2) {
            const uint32_t corner = picture.At(x, y);
            mixed += picture.At(x + 1, y) != corner || picture.At(x, y + 1) != corner ||
                     picture.At(x + 1, y + 1) != corner;
        }
    return mixed;
}

class CardPicture : public testing::TestWithParam<std::string> {};

TEST_P(CardPicture, DrawnAt96DpiIsTheCommittedOne) {
    const TPixels committed = CommittedPicture(GetParam());
    ASSERT_EQ(committed.Width, 71) << "no committed picture " << GetParam();
    const TPixels drawn = DrawnPicture(GetParam(), 96);
    ASSERT_EQ(drawn.Width, 71);
    ASSERT_EQ(drawn.Height, 96);
    int differ = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 71; ++x) differ += drawn.At(x, y) != committed.At(x, y);
    EXPECT_EQ(differ, 0) << "pixels unlike resources/cards/" << GetParam() << ".bmp";
}

// At 200 % the picture is drawn at 142 x 192, finer than the committed one, not its pixels
// doubled; and it is the same picture: each pixel of the committed one has its colour in the
// 2 x 2 block that stands for it, but for a few along the slants and curves.
TEST_P(CardPicture, DrawnAt192DpiIsDrawnForItNotDoubled) {
    const TPixels committed = CommittedPicture(GetParam());
    ASSERT_EQ(committed.Width, 71);
    const TPixels drawn = DrawnPicture(GetParam(), 192);
    ASSERT_EQ(drawn.Width, 142);
    ASSERT_EQ(drawn.Height, 192);
    EXPECT_GE(MixedBlocks(drawn), 100) << "2 x 2 blocks of more than one colour";
    int unlike = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 71; ++x) {
            const uint32_t was = committed.At(x, y);
            unlike += drawn.At(2 * x, 2 * y) != was && drawn.At(2 * x + 1, 2 * y) != was &&
                      drawn.At(2 * x, 2 * y + 1) != was && drawn.At(2 * x + 1, 2 * y + 1) != was;
        }
    EXPECT_LE(unlike, 71 * 96 / 100) << "pixels of the committed picture not found in their block";
}

INSTANTIATE_TEST_SUITE_P(Cards, CardPicture, testing::ValuesIn(art::allCardNames()));

void SendDpi(TFormWindow& window, int dpi) {
    RECT now{};
    GetWindowRect(window.Handle(), &now);
    SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&now));
    ProcessPendingMessages(window);
}

class PicturesInTheWindow : public TGameWindowTest<> {};

// The deal at 200 %: each card shows its picture drawn at 192 dpi, whole and unstretched, and
// the rest of its image shows the form.
TEST_F(PicturesInTheWindow, At192DpiTheCardsShowThePicturesDrawnForIt) {
    SendDpi(Window, 192);
    ASSERT_EQ(Form.PixelsPerInch(), 192);
    Press(Form.CoinButton(10));
    SpinDrawsTo(17, 13, 10); // line 1 pays 200
    Press(Form.ButtonStart);
    ASSERT_EQ(Form.PendingWin, 200);
    for (int32_t card : {8 /* 9P */, 13, 14, 15, 16, 17}) Random.Push(card - 1);
    Press(Form.ButtonDouble);
    // The buffer the window paints through, without the screen's edge in the way: at 192 dpi
    // the window is wider than the test's display.
    const TPixels shot = RenderForm(Form);
    for (const auto& [k, name] : {std::tuple{1, "9P"}, {2, "RUB10"}, {6, "RUB10"}}) {
        const TPixels picture = DrawnPicture(name, 192);
        ASSERT_EQ(picture.Width, 142) << name;
        const TImage& image = *Form.CardImage(k);
        int differ = 0;
        for (int y = 0; y < picture.Height; ++y)
            for (int x = 0; x < picture.Width; ++x)
                differ += shot.At(image.Left() + x, image.Top() + y) != picture.At(x, y);
        EXPECT_EQ(differ, 0) << "card " << k << " unlike " << name << " drawn at 192 dpi";
        EXPECT_EQ(shot.CountOther(image.Left() + picture.Width, image.Top(),
                                  image.Left() + image.Width(), image.Top() + image.Height(),
                                  FormRgb()),
                  0)
            << "card " << k << ": right of its picture";
    }
}

} // namespace
