// Prints the README's section "How to play" as the game has it now, or with a README's path
// writes it there, between the section's marker lines, in place of what stood there.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ReadmeSection.h"

int main(int argc, char** argv) {
    if (argc == 1) {
        std::fputs(CurrentSection().c_str(), stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs("usage: howtoplay [README.md]\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream readme;
    readme << in.rdbuf();
    const auto written = WithReadmeSection(readme.str(), CurrentSection());
    if (!in || !written) {
        std::fprintf(stderr, "%s: no section between \"%s\" and \"%s\"\n", argv[1], SectionBegin,
                     SectionEnd);
        return 1;
    }
    in.close();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << *written;
    return out.flush() ? 0 : 1;
}
