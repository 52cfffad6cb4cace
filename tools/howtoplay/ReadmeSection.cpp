/*
 * Cuts out or replaces the stretch of a README between two marker lines, and builds the text that
 * belongs there. Reading and replacing share one search for the bounds, so they agree on what the
 * section is.
 */
#include "ReadmeSection.h"

#include "app/GameWindow.h"
#include "app/HowToPlay.h"
#include "controls/HeadlessHost.h"
#include "machine/Random.h"
#include "store/MemoryStorage.h"

const char* const SectionBegin = "<!-- how-to-play -->";
const char* const SectionEnd = "<!-- /how-to-play -->";

namespace {
struct TBounds {
    size_t From, To; // the section's first character and the one after its last
};

std::optional<TBounds> BoundsIn(const std::string& readme) {
    const std::string begin = std::string(SectionBegin) + "\n";
    const std::string end = std::string("\n") + SectionEnd + "\n";
    const size_t opening = readme.find(begin);
    if (opening == std::string::npos) return std::nullopt;
    // Stepping back onto the opening line's own newline lets an empty section be found: with the
    // opening marker at 0, From is 21, the closing match starts at 20 and To is 21.
    const size_t from = opening + begin.size();
    // The section ends with its last line's end, which the closing marker's search takes.
    const size_t closing = readme.find(end, from - 1);
    if (closing == std::string::npos) return std::nullopt;
    return TBounds{from, closing + 1};
}
} // namespace

std::optional<std::string> ReadmeSection(const std::string& readme) {
    const auto bounds = BoundsIn(readme);
    if (!bounds) return std::nullopt;
    return readme.substr(bounds->From, bounds->To - bounds->From);
}

std::optional<std::string> WithReadmeSection(const std::string& readme,
                                             const std::string& section) {
    const auto bounds = BoundsIn(readme);
    if (!bounds) return std::nullopt;
    // `section` has to end with a newline, or the closing marker would not start a line and the
    // next search would miss it.
    return readme.substr(0, bounds->From) + section + readme.substr(bounds->To);
}

std::string CurrentSection() {
    THeadlessHost host;
    TMersenneRandom random;
    TMemoryStorage storage;
    const TGameWindow form(host, random, storage.Store);
    return "\n" + HowToPlayMarkdown(form) + "\n"; // apart from the marker lines
}
