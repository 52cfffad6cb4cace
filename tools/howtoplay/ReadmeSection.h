#pragma once
// The README's section "How to play" between its two marker lines, which is the text the game
// shows under "How to play…" written as Markdown.
#include <optional>
#include <string>

extern const char* const SectionBegin; // "<!-- how-to-play -->", a line of its own
extern const char* const SectionEnd;   // "<!-- /how-to-play -->"

// What stands between the marker lines; nothing when either is missing or they stand in the
// wrong order.
std::optional<std::string> ReadmeSection(const std::string& readme);
// The README with `section` between the marker lines in place of what stood there; nothing
// when the markers are not there to hold it.
std::optional<std::string> WithReadmeSection(const std::string& readme, const std::string& section);
// The section as the game would show it now: its text for a fresh game window, between blank
// lines.
std::string CurrentSection();
