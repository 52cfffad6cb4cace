// "How to play": the pay rule said from the rule itself, every key, the double game's cap and
// where the money is kept; its two renderings; the README section's splice.
#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "FormFixture.h"
#include "ReadmeSection.h"
#include "app/HowToPlay.h"
#include "app/PayRuleText.h"
#include "app/SystemItems.h"
#include "support/PayTable.h"

namespace {
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool HasLine(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = LinesOf(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class HowToPlayText : public FormTest {
protected:
    const THelpBlock& KeysTable() {
        for (const THelpSection& section : Sections)
            for (const THelpBlock& block : section.Blocks)
                if (block.Kind == THelpKind::Keys) return block;
        ADD_FAILURE() << "no table of keys";
        static const THelpBlock none;
        return none;
    }
    const std::vector<THelpSection> Sections = HowToPlay(Form);
    const std::string Text = ::HowToPlayText(Form);
};

// The hand-written table, row by row: each combination is said by one sentence with its pay,
// and no sentence says a combination the table does not pay.
TEST_F(HowToPlayText, SaysEveryRowOfThePayTableOnceWithItsPay) {
    std::map<TCombination, int32_t> said;
    for (const TPayPattern& pattern : PayPatterns()) {
        EXPECT_TRUE(HasLine(Text, "\xE2\x80\xA2 " + PaySentence(pattern)))
            << PaySentence(pattern) << " in\n"
            << Text;
        for (const TCombination& combination : pattern.Combinations)
            EXPECT_TRUE(said.emplace(combination, pattern.Pay).second)
                << pattern.Words << " says a combination said before";
    }
    std::map<TCombination, int32_t> table;
    for (const auto& row : paytable::PayTable) table[row.Codes] = row.Pay;
    EXPECT_EQ(said, table);
}

// A phrase the text must hold, by what it tells.
struct TTold {
    const char* Name;
    const char* Phrase;
};
void PrintTo(const TTold& told, std::ostream* os) {
    *os << told.Name;
}

class HowToPlayTells : public HowToPlayText, public testing::WithParamInterface<TTold> {};

TEST_P(HowToPlayTells, WhatAPlayerNeeds) {
    EXPECT_NE(Text.find(GetParam().Phrase), std::string::npos) << GetParam().Phrase << " in\n"
                                                               << Text;
}

const TTold Told[] = {
    {"TheBet", "A spin costs the lines times the multiplier: the bet, shown after \"Bet:\"."},
    {"TheCoins", "\"INSERT CONE\": 10 руб., 50 руб., 100 руб. or 500 руб. a press."},
    {"WhichLinesPlay", "\"Line 3\" plays lines 1, 2 and 3."},
    {"TheDiagonal", "\n\xE2\x80\xA2 Line 4: the diagonal from the top left to the bottom right.\n"},
    {"TheColumn", "\n\xE2\x80\xA2 Line 6: the left column.\n"},
    {"TheClasses", "a bar symbol is BAR, 2BAR or 3BAR and a seven symbol is 7, 77 or 777."},
    {"TheBlank", "A line with a blank on it never pays."},
    {"APairWithAJp", "\n\xE2\x80\xA2 Two 777 and a JP pay 3200.\n"},
    {"TwoJpOnlyWithALit", "\n\xE2\x80\xA2 Two JP and a LIT pay 20.\n"},
    {"ASevenClass", "\n\xE2\x80\xA2 Three seven symbols not all alike pay 50.\n"},
    {"ABarClass", "\n\xE2\x80\xA2 A LIT and any two bar symbols pay 2.\n"},
    {"ThePick", "A card higher than the dealer's doubles the stake, a lower one loses it and an "
                "equal one keeps it"},
    {"TheCap", "The stake can double at most six times: up to 64 times the win, the cap shown "
               "after \"MAX\"."},
    {"ReturnOnly", "only \"Return\" is offered"},
    {"TenBets", "From a stake of ten times the bet up, the dealer's card is always a nine or "
                "higher"},
    {"TakeWin", "\"Take Win\" adds the win, or in the double game the stake, to the credit"},
    {"PayOut", "\"Pay Out\" pays the whole credit out, which empties it"},
    {"TheMenuLetters", "How to play…, About Tarvel…, Game history…, Statistics…, Sound and "
                       "Keys…; after Alt+Space, P, T, H, I, O or K chooses one."},
    {"TheRegistry", "registry key Software\\Tarvel (of HKEY_CURRENT_USER, or of "
                    "HKEY_LOCAL_MACHINE"},
    {"TheRecoveryFile", "after every change in the recovery file Tarvel.$$$ in the folder %TMP%"},
    {"TheHistory", "The last ten games are kept in %LOCALAPPDATA%\\Tarvel\\History.dat"},
    {"TheStatistics", "the statistics in %LOCALAPPDATA%\\Tarvel\\Statistics.dat beside it"},
};
INSTANTIATE_TEST_SUITE_P(Phrases, HowToPlayTells, testing::ValuesIn(Told),
                         [](const testing::TestParamInfo<TTold>& info) {
                             return std::string(info.param.Name);
                         });

// Whether `row` lists `key` for `what`: the key itself, one of what it does ("Take Win or
// Return"); or a run of digits "Ctrl+1 to Ctrl+6" holding it, whose ends are `first` and
// `last` of the run's keys, said "x1 to x6".
bool Lists(const std::array<std::string, 2>& row, const TKeyUse& use,
           const std::vector<TKeyUse>& all) {
    const std::string key = ShortcutText(use.Key);
    if (row[0] == key)
        return row[1] == use.What || row[1].rfind(use.What + " or ", 0) == 0 ||
               row[1].find(" or " + use.What) != std::string::npos;
    const size_t to = row[0].find(" to ");
    if (to == std::string::npos || key.empty() ||
        !std::isdigit(static_cast<unsigned char>(key.back())))
        return false;
    const std::string from = row[0].substr(0, to), until = row[0].substr(to + 4);
    const std::string prefix = key.substr(0, key.size() - 1);
    if (from.rfind(prefix, 0) != 0 || until.rfind(prefix, 0) != 0 || from.size() != key.size() ||
        until.size() != key.size() || key < from || key > until)
        return false;
    const auto named = [&all](const std::string& text) {
        for (const TKeyUse& other : all)
            if (ShortcutText(other.Key) == text) return other.What;
        return std::string("?");
    };
    return row[1] == named(from) + " to " + named(until);
}

// Every key a button, a card or an item of the menu answers is in the table, beside the
// caption it presses; the window's text and the README say each row.
TEST_F(HowToPlayText, ListsTheKeyOfEveryButtonAndItem) {
    std::vector<TKeyUse> uses;
    for (const auto& control : Form.Controls())
        if (control->IsTabStop() && control->Shortcut.Key)
            uses.push_back({control->Shortcut, control->Caption()});
    uses.push_back({Form.ButtonEndDouble->Shortcut, ReturnCaption});
    const std::vector<TKeyUse> items = SystemItemKeys();
    uses.insert(uses.end(), items.begin(), items.end());
    ASSERT_EQ(uses.size(), 24u + 1 + 4) << "the buttons, Return and the four items";
    const THelpBlock& table = KeysTable();
    for (const TKeyUse& use : uses) {
        const bool listed = std::any_of(table.Rows.begin(), table.Rows.end(),
                                        [&](const auto& row) { return Lists(row, use, uses); });
        EXPECT_TRUE(listed) << ShortcutText(use.Key) << " for " << use.What << " in\n" << Text;
    }
    const std::string markdown = HowToPlayMarkdown(Form);
    for (const auto& [key, what] : table.Rows) {
        EXPECT_TRUE(HasLine(Text, key + ": " + what)) << key << " in\n" << Text;
        EXPECT_TRUE(HasLine(markdown, "| " + key + " | " + what + " |")) << key;
    }
    EXPECT_TRUE(HasLine(Text, "F1: How to play")) << Text;
    EXPECT_TRUE(HasLine(Text, "1 to 5, while the cards are dealt: pick a card, left to right"));
}

TEST_F(HowToPlayText, KeysListsF1Too) {
    EXPECT_NE(KeysHelpText(Form).find("\nF1\tHow to play\n"), std::string::npos)
        << KeysHelpText(Form);
    EXPECT_EQ(ShortcutText(HowToPlayKey), "F1");
}

// The window gets one line a paragraph or item, for the control to wrap, and no Markdown.
TEST_F(HowToPlayText, ForTheWindowIsPlainLines) {
    EXPECT_EQ(Text.find('`'), std::string::npos);
    EXPECT_EQ(Text.rfind("The bet\n1. Put money in with the coin buttons", 0), 0u) << Text;
    for (const THelpSection& section : Sections) {
        EXPECT_TRUE(HasLine(Text, section.Heading)) << section.Heading;
        for (const THelpBlock& block : section.Blocks)
            for (const std::string& item : block.Items)
                EXPECT_NE(Text.find(item.substr(0, item.find('`'))), std::string::npos) << item;
    }
}

// Characters, not bytes.
size_t Width(const std::string& line) {
    return static_cast<size_t>(std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// What Markdown takes for the start of a list, a table or a heading.
bool StartsABlock(const std::string& text) {
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    return (digits > 0 && text.compare(digits, 2, ". ") == 0) || text.rfind("- ", 0) == 0 ||
           text.rfind("| ", 0) == 0 || text.rfind('#', 0) == 0;
}

// Markdown read back gives every heading, paragraph, item and row of the sections, in order,
// and no line but a table's is wider than 96 characters.
void ExpectReadsBack(const std::vector<THelpSection>& sections) {
    std::vector<std::string> expected, read;
    for (const THelpSection& section : sections) {
        expected.push_back("### " + section.Heading);
        for (const THelpBlock& block : section.Blocks) {
            expected.insert(expected.end(), block.Items.begin(), block.Items.end());
            for (const auto& [key, what] : block.Rows) expected.push_back(key + " | " + what);
        }
    }
    const std::string markdown = HelpMarkdown(sections);
    bool fresh = true; // the line after a blank one begins a block
    for (const std::string& line : LinesOf(markdown)) {
        const size_t indent = line.find_first_not_of(' ');
        if (line.empty()) {
            fresh = true;
            continue;
        }
        if (line.rfind('|', 0) != 0) {
            EXPECT_LE(Width(line), 96u) << line;
        }
        if (line == "| Key | What it does |" || line == "|---|---|") continue;
        if (line.rfind("### ", 0) == 0) {
            read.push_back(line);
        } else if (line.rfind("| ", 0) == 0) {
            read.push_back(line.substr(2, line.size() - 4));
        } else if (indent == 0 && StartsABlock(line)) {
            read.push_back(line.substr(line.find(' ') + 1)); // an item
        } else if (fresh) {
            read.push_back(line); // a paragraph
        } else {
            EXPECT_FALSE(StartsABlock(line.substr(indent))) << "read as a block: " << line;
            ASSERT_FALSE(read.empty());
            read.back() += " " + line.substr(indent);
        }
        fresh = false;
    }
    EXPECT_EQ(read, expected) << markdown;
}

TEST_F(HowToPlayText, ForTheReadmeIsMarkdownThatReadsBackAsTheText) {
    ExpectReadsBack(Sections);
}

// A line that would begin "8." or "- " reads as a list of its own: the word before goes with
// it. Caught with a paragraph and a list item cut there.
TEST(HelpMarkdown, BeginsNoLineWithWhatStartsAList) {
    const std::string ninety(90, 'a');
    const std::vector<THelpSection> sections = {
        {"Cut",
         {{THelpKind::Paragraph, {ninety + " plays 8. Then"}, {}},
          {THelpKind::List, {ninety + " and - so"}, {}},
          {THelpKind::Steps, {ninety + " to 10) on"}, {}}}}};
    ExpectReadsBack(sections);
    EXPECT_NE(HelpMarkdown(sections).find("\nplays 8. Then\n"), std::string::npos)
        << HelpMarkdown(sections);
}

TEST(ReadmeSection, IsWhatStandsBetweenTheMarkersAndIsReplacedThere) {
    const std::string readme = "# A\n<!-- how-to-play -->\nold\ntext\n<!-- /how-to-play -->\nB\n";
    EXPECT_EQ(ReadmeSection(readme), "old\ntext\n");
    EXPECT_EQ(WithReadmeSection(readme, "new\n"),
              "# A\n<!-- how-to-play -->\nnew\n<!-- /how-to-play -->\nB\n");
    EXPECT_EQ(ReadmeSection(*WithReadmeSection(readme, "")), "");
    EXPECT_FALSE(ReadmeSection("<!-- /how-to-play -->\n<!-- how-to-play -->\n"));
    EXPECT_FALSE(WithReadmeSection("no markers\n", "new\n"));
}
} // namespace
