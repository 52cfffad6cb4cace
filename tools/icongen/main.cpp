// Draws the program's icon, resources/Tarvel.ico, at every size Windows asks for. The icon is
// committed; to change the picture, edit tools/icongen/drawing.cpp and run
// `cmake --build build/native --target icon`.
#include <exception>
#include <iostream>
#include <vector>

#include "common/OutputFile.h"
#include "drawing.h"
#include "ico.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icongen OUT.ico\n";
        return 2;
    }
    try {
        std::vector<icongen::Picture> pictures;
        for (int size : icongen::IconSizes) pictures.push_back(icongen::DrawIcon(size));
        tools::WriteFile(argv[1], icongen::EncodeIco(pictures));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "icongen: " << error.what() << '\n';
        return 1;
    }
}
