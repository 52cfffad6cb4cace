/*
 * Builds the version label and the text of the About box, working its figures out afresh on each
 * call instead of storing them.
 */
#include "app/About.h"

#include <cstdio>

#include "machine/Odds.h"

const char* const ProgramVersion = TARVEL_VERSION;
const char* const AboutMenuText = "About &Tarvel\xE2\x80\xA6";
const char* const AboutCaption = "About Tarvel";

std::string ShownVersion() {
    int major = 0, minor = 0, patch = 0;
    // A part that cannot be read stays 0. Minor and patch are joined without a dot, so 1.2.3 gives
    // "v. 1.23".
    std::sscanf(ProgramVersion, "%d.%d.%d", &major, &minor, &patch);
    return "v. " + std::to_string(major) + "." + std::to_string(minor) + std::to_string(patch);
}

std::string AboutText() {
    // One tally serves every row, so the reel windows are not counted again for each line setting.
    const TWindowTally tally = TallyWindows();
    std::string text = "Tarvel " + ShownVersion() +
                       "\n\nWhat a spin gives back in the long run, as a share of its bet, "
                       "counted over all " +
                       std::to_string(tally.Windows) + " reel windows:\n";
    for (int lines = 1; lines <= PayLineCount; ++lines) {
        char row[64];
        std::snprintf(row, sizeof row, "\n%d line%s:\t%.2f %%", lines, lines == 1 ? "" : "s",
                      ReturnToPlayer(tally, lines).Percent());
        text += row;
    }
    return text + "\n\nThe multiplier scales the bet and the win alike and changes none of these.";
}
