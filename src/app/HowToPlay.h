#pragma once
// What "How to play…" (F1) tells: the rules, every key and where the money is kept. The keys
// come from the window's own controls and menu, as "Keys…" takes them, and the rules from the
// game's own tables. The README's section "How to play" is the same text written as Markdown
// (tools/howtoplay writes it, a test holds it), so the two cannot part.
#include <array>
#include <string>
#include <vector>

#include "app/GameControls.h"

// The text, in a form either rendering takes: sections of paragraphs, numbered steps, lists
// and a table of keys.
enum class THelpKind { Paragraph, Steps, List, Keys };
struct THelpBlock {
    THelpKind Kind = THelpKind::Paragraph;
    std::vector<std::string> Items;               // one for a paragraph; `code` in backquotes
    std::vector<std::array<std::string, 2>> Rows; // Keys: the key, what it does
};
struct THelpSection {
    std::string Heading;
    std::vector<THelpBlock> Blocks;
};
std::vector<THelpSection> HowToPlay(const TGameControls& controls);

// For the window: plain lines ("\n"), each paragraph and item one line for the control to wrap.
std::string HelpText(const std::vector<THelpSection>& sections);
std::string HowToPlayText(const TGameControls& controls);
// For the README: Markdown, each section a level-3 heading, wrapped at 96 columns.
std::string HelpMarkdown(const std::vector<THelpSection>& sections);
std::string HowToPlayMarkdown(const TGameControls& controls);
