// The two renderings of "How to play": plain lines for the window, Markdown for the README.
#include <algorithm>
#include <cctype>

#include "app/HowToPlay.h"

namespace {
constexpr size_t MarkdownWidth = 96;

std::string WithoutQuotes(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != '`') plain += c;
    return plain;
}

// Characters, not bytes: "руб." is four wide.
size_t Width(const std::string& text) {
    size_t width = 0;
    for (char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

// A word that, first on a line, Markdown would read as the start of a list, a heading, a quote
// or a table: "8.", "-", "#".
bool StartsABlock(const std::string& word) {
    if (word == "-" || word == "+" || word == "*" || word == ">" || word == "|" || word[0] == '#' ||
        word[0] == '=')
        return true;
    size_t digits = 0;
    while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
    return digits > 0 && digits + 1 == word.size() && (word.back() == '.' || word.back() == ')');
}

// `text` from `first` on, words filled to the width, each further line after `indent`. A word
// that would start a block keeps to the word before it, so no line begins with it.
std::string Wrapped(const std::string& first, const std::string& text, const std::string& indent) {
    std::vector<std::string> words;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        if (!words.empty() && StartsABlock(word))
            words.back() += " " + word;
        else
            words.push_back(word);
        start = end + 1;
    }
    std::string out = first;
    size_t width = Width(first);
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0 && width + 1 + Width(words[i]) > MarkdownWidth) {
            out += "\n" + indent;
            width = Width(indent);
        } else if (i > 0) {
            out += " ";
            ++width;
        }
        out += words[i];
        width += Width(words[i]);
    }
    return out + "\n";
}
} // namespace

std::string HelpText(const std::vector<THelpSection>& sections) {
    std::string text;
    for (const THelpSection& section : sections) {
        text += (text.empty() ? "" : "\n") + section.Heading + "\n";
        for (const THelpBlock& block : section.Blocks) {
            // A block stands apart from the one before, unless that one introduces it.
            if (&block != &section.Blocks.front() && text[text.size() - 2] != ':') text += "\n";
            for (size_t i = 0; i < block.Items.size(); ++i) {
                const std::string mark = block.Kind == THelpKind::Steps
                                             ? std::to_string(i + 1) + ". "
                                         : block.Kind == THelpKind::List ? "\xE2\x80\xA2 "
                                                                         : "";
                text += mark + WithoutQuotes(block.Items[i]) + "\n";
            }
            for (const auto& [key, what] : block.Rows) text += key + ": " + what + "\n";
        }
    }
    return text;
}

std::string HelpMarkdown(const std::vector<THelpSection>& sections) {
    std::string text;
    for (const THelpSection& section : sections) {
        text += (text.empty() ? "" : "\n") + ("### " + section.Heading) + "\n";
        for (const THelpBlock& block : section.Blocks) {
            text += "\n";
            for (size_t i = 0; i < block.Items.size(); ++i) {
                if (block.Kind == THelpKind::Steps)
                    text += Wrapped(std::to_string(i + 1) + ". ", block.Items[i], "   ");
                else if (block.Kind == THelpKind::List)
                    text += Wrapped("- ", block.Items[i], "  ");
                else
                    text += Wrapped("", block.Items[i], "");
            }
            if (block.Rows.empty()) continue;
            text += "| Key | What it does |\n|---|---|\n";
            for (const auto& [key, what] : block.Rows) text += "| " + key + " | " + what + " |\n";
        }
    }
    return text;
}

std::string HowToPlayText(const TGameControls& controls) {
    return HelpText(HowToPlay(controls));
}

std::string HowToPlayMarkdown(const TGameControls& controls) {
    return HelpMarkdown(HowToPlay(controls));
}
