// Prints the par sheet (docs/par-sheet.md), or with --monte-carlo plays the real spin and
// double game and sets what it sees beside the exact figures.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MonteCarlo.h"
#include "ParSheet.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--monte-carlo") {
        const long long spins = argc >= 3 ? std::atoll(argv[2]) : 10000000LL;
        const unsigned seed = argc >= 4 ? static_cast<unsigned>(std::atoll(argv[3])) : 20261214u;
        return RunMonteCarlo(spins, seed) ? 0 : 1;
    }
    if (argc >= 2) {
        std::fputs("usage: parsheet [--monte-carlo [SPINS [SEED]]]\n", stderr);
        return 2;
    }
    std::fputs(ParSheetMarkdown().c_str(), stdout);
    return 0;
}
