// cardgen [--dpi N] OUTDIR            writes the 53 card pictures as OUTDIR/<name>.bmp
// cardgen [--dpi N] --sheet FILE.bmp  writes one picture showing all of them, for review
// The pictures are the game's own (src/art), drawn at N pixels per inch, 96 unless given.
#include "art/CardArt.h"
#include "bmp.h"
#include "common/OutputFile.h"
#include "sheet.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace cardgen;
    const std::string usage =
        "usage: cardgen [--dpi N] OUTDIR | cardgen [--dpi N] --sheet FILE.bmp\n";
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        int dpi = DesignDpi;
        if (args.size() >= 2 && args[0] == "--dpi") {
            dpi = std::stoi(args[1]);
            args.erase(args.begin(), args.begin() + 2);
        }
        if (args.size() == 2 && args[0] == "--sheet") {
            tools::WriteFile(args[1], encodeBmp(renderSheet(dpi)));
            return 0;
        }
        if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
            std::cerr << usage;
            return 2;
        }
        const std::filesystem::path dir(args[0]);
        std::filesystem::create_directories(dir);
        for (const std::string& name : art::allCardNames())
            tools::WriteFile((dir / (name + ".bmp")).string(),
                             encodeBmp(art::renderCard(name, dpi)));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "cardgen: " << e.what() << '\n';
        return 1;
    }
}
