// cardgen OUTDIR            writes the 53 card pictures as OUTDIR/<name>.bmp
// cardgen --sheet FILE.bmp  writes one picture showing all of them, for review
#include "bmp.h"
#include "cards.h"
#include "common/OutputFile.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace cardgen;
    const std::string usage = "usage: cardgen OUTDIR | cardgen --sheet FILE.bmp\n";
    try {
        if (argc == 3 && std::string(argv[1]) == "--sheet") {
            tools::WriteFile(argv[2], encodeBmp(renderSheet()));
            return 0;
        }
        if (argc != 2 || argv[1][0] == '-') {
            std::cerr << usage;
            return 2;
        }
        const std::filesystem::path dir(argv[1]);
        std::filesystem::create_directories(dir);
        for (const std::string& name : allCardNames())
            tools::WriteFile((dir / (name + ".bmp")).string(), encodeBmp(renderCard(name)));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "cardgen: " << e.what() << '\n';
        return 1;
    }
}
