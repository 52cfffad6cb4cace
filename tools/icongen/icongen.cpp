// Draws the program's icon, resources/Tarvel.ico: a 32 x 32, 16-colour slot machine with
// three reels showing 7s. The icon is committed; to change the picture, edit it here and run
// `cmake --build build/native --target icon`.
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Size = 32;

// One letter per pixel; '.' is transparent. Letters name colours of the palette below.
const std::array<const char*, Size> Picture = {
    "................................", //
    "................................", //
    "............................RR..", //
    "...........................RRRR.", //
    "KKKKKKKKKKKKKKKKKKKKKKKKKKK.RR..", //
    "KYYYYYYYYYYYYYYYYYYYYYYYYYK.S...", //
    "KYRYRYRYRYRYRYRYRYRYRYRYRYK.S...", //
    "KYYYYYYYYYYYYYYYYYYYYYYYYYK.S...", //
    "KKKKKKKKKKKKKKKKKKKKKKKKKKK.S...", //
    "KRRRRRRRRRRRRRRRRRRRRRRRRRK.S...", //
    "KRKKKKKKKRKKKKKKKRKKKKKKKRK.S...", //
    "KRKWWWWWKRKWWWWWKRKWWWWWKRK.S...", //
    "KRKRRRRRKRKRRRRRKRKRRRRRKRK.S...", //
    "KRKWWWWRKRKWWWWRKRKWWWWRKRK.S...", //
    "KRKWWWRWKRKWWWRWKRKWWWRWKRKGG...", //
    "KRKWWRWWKRKWWRWWKRKWWRWWKRK.....", //
    "KRKWWRWWKRKWWRWWKRKWWRWWKRK.....", //
    "KRKWRWWWKRKWRWWWKRKWRWWWKRK.....", //
    "KRKWRWWWKRKWRWWWKRKWRWWWKRK.....", //
    "KRKWWWWWKRKWWWWWKRKWWWWWKRK.....", //
    "KRKKKKKKKRKKKKKKKRKKKKKKKRK.....", //
    "KRRRRRRRRRRRRRRRRRRRRRRRRRK.....", //
    "KRRRRRRRRRRRRRRRRRRRRRRRRRK.....", //
    "KRRRRRRRRRRKKKKKRRRRRRRRRRK.....", //
    "KRRRRRRRRRRRRRRRRRRRRRRRRRK.....", //
    "KKKKKKKKKKKKKKKKKKKKKKKKKKK.....", //
    "KSSSSSSSSSSSSSSSSSSSSSSSSSK.....", //
    "KSGGGGGGGGGGGGGGGGGGGGGGGSK.....", //
    "KSSSSSSSSSSSSSSSSSSSSSSSSSK.....", //
    "KKKKKKKKKKKKKKKKKKKKKKKKKKK.....", //
    "................................", //
    "................................", //
};

struct PaletteEntry {
    char letter;
    uint8_t red, green, blue;
};

// The 16 colours every display had: black, dark red, ..., white.
const std::array<PaletteEntry, 16> Palette = {{{'K', 0, 0, 0},
                                               {'M', 128, 0, 0},
                                               {'g', 0, 128, 0},
                                               {'O', 128, 128, 0},
                                               {'N', 0, 0, 128},
                                               {'P', 128, 0, 128},
                                               {'T', 0, 128, 128},
                                               {'S', 192, 192, 192},
                                               {'G', 128, 128, 128},
                                               {'R', 255, 0, 0},
                                               {'L', 0, 255, 0},
                                               {'Y', 255, 255, 0},
                                               {'B', 0, 0, 255},
                                               {'F', 255, 0, 255},
                                               {'A', 0, 255, 255},
                                               {'W', 255, 255, 255}}};

uint8_t ColourIndex(char letter) {
    if (letter == '.') return 0; // transparent pixels keep black under the mask
    for (size_t i = 0; i < Palette.size(); ++i)
        if (Palette[i].letter == letter) return static_cast<uint8_t>(i);
    throw std::runtime_error(std::string("no colour for letter ") + letter);
}

void Put16(std::vector<uint8_t>& out, unsigned value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::vector<uint8_t> EncodeIcon() {
    constexpr uint32_t ColourBytes = Size * Size / 2, MaskBytes = Size * Size / 8;
    constexpr uint32_t ImageBytes = 40 + 16 * 4 + ColourBytes + MaskBytes;
    std::vector<uint8_t> out;
    Put16(out, 0); // icon directory: reserved, type 1 (icon), one image
    Put16(out, 1);
    Put16(out, 1);
    out.insert(out.end(), {Size, Size, 16, 0}); // width, height, colours, reserved
    Put16(out, 1);                              // planes
    Put16(out, 4);                              // bits per pixel
    Put32(out, ImageBytes);
    Put32(out, 6 + 16); // the image follows the directory
    // The image: a bitmap header whose height counts the colour rows and the mask rows.
    for (uint32_t value : {40u, uint32_t{Size}, uint32_t{2 * Size}}) Put32(out, value);
    Put16(out, 1);
    Put16(out, 4);
    for (uint32_t value : {0u, ColourBytes + MaskBytes, 0u, 0u, 16u, 0u}) Put32(out, value);
    for (const PaletteEntry& colour : Palette)
        out.insert(out.end(), {colour.blue, colour.green, colour.red, 0});
    for (int y = Size - 1; y >= 0; --y) // rows bottom-up, two pixels a byte, left one high
        for (int x = 0; x < Size; x += 2)
            out.push_back(static_cast<uint8_t>(ColourIndex(Picture[y][x]) << 4 |
                                               ColourIndex(Picture[y][x + 1])));
    for (int y = Size - 1; y >= 0; --y) // the mask: a set bit lets the background show
        for (int x = 0; x < Size; x += 8) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (Picture[y][x + bit] == '.') bits |= static_cast<uint8_t>(0x80 >> bit);
            out.push_back(bits);
        }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icongen OUT.ico\n";
        return 2;
    }
    try {
        for (const char* row : Picture)
            if (std::string(row).size() != Size) throw std::runtime_error("a row is not 32 wide");
        const std::vector<uint8_t> icon = EncodeIcon();
        std::ofstream file(argv[1], std::ios::binary);
        file.write(reinterpret_cast<const char*>(icon.data()),
                   static_cast<std::streamsize>(icon.size()));
        if (!file) throw std::runtime_error(std::string("cannot write ") + argv[1]);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "icongen: " << error.what() << '\n';
        return 1;
    }
}
