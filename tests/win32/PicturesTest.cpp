// The card pictures as the game draws them for the window's pixels per inch, and the
// program's icon at every size Windows asks for.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <tuple>

#include "GameWindowFixture.h"
#include "Pixels.h"
#include "art/CardArt.h"
#include "platform/win32/base/KernelHandles.h"
#include "platform/win32/base/UserHandles.h"
#include "platform/win32/paint/Bitmaps.h"
#include "win32/GameProcess.h"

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

class PicturesInTheWindow : public TGameWindowTest<> {};

// The deal at 200 %: each card shows its picture drawn at 192 dpi, whole and unstretched, and
// the rest of its image shows the form.
TEST_F(PicturesInTheWindow, At192DpiTheCardsShowThePicturesDrawnForIt) {
    ChangeDpi(Window, 192);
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

// The size of an icon in pixels.
int IconSide(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    const TGdiObject<HBITMAP> colour(info.hbmColor), mask(info.hbmMask);
    BITMAP bitmap{};
    GetObjectW(colour.Get() ? colour.Get() : mask.Get(), sizeof bitmap, &bitmap);
    return bitmap.bmWidth;
}

// The title bar's and the taskbar's icons follow the window to each density, drawn for it.
TEST_F(PicturesInTheWindow, ItsIconsAreTheSizesOfItsDpi) {
    for (const auto& [dpi, small, big] : {std::tuple{144, 24, 48}, {192, 32, 64}, {96, 16, 32}}) {
        ChangeDpi(Window, dpi);
        const auto shown = [&](WPARAM which) {
            return IconSide(
                reinterpret_cast<HICON>(SendMessageW(Window.Handle(), WM_GETICON, which, 0)));
        };
        EXPECT_EQ(shown(ICON_SMALL), small) << dpi << " dpi";
        EXPECT_EQ(shown(ICON_BIG), big) << dpi << " dpi";
    }
}

struct TFreeLibrary {
    bool operator()(HMODULE module) const { return FreeLibrary(module) != FALSE; }
};
using TLibraryHandle = TScopedHandle<HMODULE, TFreeLibrary>;

unsigned Word(const BYTE* at) {
    return at[0] | at[1] << 8u;
}
unsigned Long(const BYTE* at) {
    return Word(at) | Word(at + 2) << 16u;
}
unsigned BigEndianLong(const BYTE* at) {
    return at[0] << 24u | at[1] << 16u | at[2] << 8u | at[3];
}

// The built program's icon group lists each size Windows asks for, in 32-bit colour, and each
// image is that size in 32 bits: a bitmap with transparent and opaque pixels in its alpha
// channel, or (256) a PNG of red, green, blue and alpha.
TEST(ProgramIcon, GroupHoldsEverySizeWindowsAsksForIn32Bits) {
    const TLibraryHandle program(LoadLibraryExW(
        ProgramFile().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_TRUE(program.Get()) << Narrow(ProgramFile());
    const auto bytesOf = [&](HRSRC found, DWORD& size) {
        size = found ? SizeofResource(program.Get(), found) : 0;
        return found ? static_cast<const BYTE*>(LockResource(LoadResource(program.Get(), found)))
                     : nullptr;
    };
    DWORD size = 0;
    const BYTE* group = bytesOf(FindResourceW(program.Get(), L"MAINICON", RT_GROUP_ICON), size);
    ASSERT_NE(group, nullptr);
    ASSERT_GE(size, 6u);
    const unsigned count = Word(group + 4);
    ASSERT_EQ(size, 6 + 14 * count) << "three words, then 14 bytes an image";
    std::set<int> sides;
    for (unsigned i = 0; i < count; ++i) {
        const BYTE* entry = group + 6 + 14 * i;
        const int side = entry[0] ? entry[0] : 256;
        sides.insert(side);
        EXPECT_EQ(Word(entry + 6), 32u) << side << ": bits per pixel in the group";
        DWORD length = 0;
        const BYTE* image = bytesOf(
            FindResourceW(program.Get(), MAKEINTRESOURCEW(Word(entry + 12)), RT_ICON), length);
        ASSERT_NE(image, nullptr) << side;
        if (length >= 26 && std::string(reinterpret_cast<const char*>(image + 1), 3) == "PNG") {
            EXPECT_EQ(BigEndianLong(image + 16), unsigned(side)) << "PNG width";
            EXPECT_EQ(BigEndianLong(image + 20), unsigned(side)) << "PNG height";
            EXPECT_EQ(image[24], 8) << side << ": bits a channel";
            EXPECT_EQ(image[25], 6) << side << ": red, green, blue and alpha";
            continue;
        }
        ASSERT_GE(length, 40u + 4u * side * side) << side;
        EXPECT_EQ(Long(image + 4), unsigned(side)) << "bitmap width";
        EXPECT_EQ(Long(image + 8), 2u * side) << "bitmap height: colour and mask rows";
        EXPECT_EQ(Word(image + 14), 32u) << side << ": bits per pixel";
        std::set<unsigned> alphas;
        for (int p = 0; p < side * side; ++p) alphas.insert(image[40 + 4 * p + 3]);
        EXPECT_TRUE(alphas.count(0) && alphas.count(255)) << side << ": no transparency";
    }
    EXPECT_EQ(sides, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

// Windows reads the largest image too, the PNG: at 256 pixels the icon is the one drawn at
// that size, with a round ball on its lever and a shine on it, not a smaller one enlarged
// (whose ball is a blob of a few pixels, with nothing above its middle row's ends).
TEST(ProgramIcon, TheLargestImageLoadsAtItsOwnSize) {
    const TIconHandle icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 256, 256, 0)));
    ASSERT_NE(icon.Get(), nullptr);
    EXPECT_EQ(IconSide(icon.Get()), 256);
    const TPixels pixels = IconPixels(icon.Get(), 256);
    EXPECT_EQ(pixels.At(4, 4), 0xFFFFFFu) << "transparent above the cabinet";
    EXPECT_EQ(pixels.At(3, 100), 0x000000u) << "the cabinet's side";
    EXPECT_EQ(pixels.At(28, 46), 0xFFFF00u) << "its yellow top, between two lights";
    EXPECT_EQ(pixels.At(32, 120), 0xFFFFFFu) << "a reel's white";
    EXPECT_EQ(pixels.At(232, 14), 0xFF0000u) << "the top of the lever's ball";
    EXPECT_EQ(pixels.At(227, 22), 0xFFFFFFu) << "the shine on the ball";
}

} // namespace
