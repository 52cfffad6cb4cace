// soundgen OUTDIR   writes each of the game's sounds as OUTDIR/<NAME>.wav
#include "common/OutputFile.h"
#include "sounds.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    // A first argument that starts with a dash counts as an option and gets the usage text, so a
    // folder named -out has to be passed as ./-out.
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "usage: soundgen OUTDIR\n";
        return 2;
    }
    try {
        const std::filesystem::path dir(argv[1]);
        std::filesystem::create_directories(dir);
        // An exception ends the loop, and files already written stay.
        for (TSound sound : AllSounds)
            tools::WriteFile((dir / (std::string(SoundName(sound)) + ".wav")).string(),
                             soundgen::RenderWav(sound));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << '\n';
        return 1;
    }
}
