#pragma once
// The pay lines and the pay rule in words, worked out from the rule itself (LinePay, the
// classes of symbols and the lines' cells), so that what the player reads is what pays.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using TCombination = std::array<int, 3>; // symbol codes, lowest first

// Combinations that pay the same, said as one: "Two 777 and a JP", "Three bar symbols not all
// alike".
struct TPayPattern {
    std::string Words; // capitalised, without the pay
    int32_t Pay = 0;   // per line, before the multiplier
    std::vector<TCombination> Combinations;
};

// Every combination that pays, each in exactly one pattern, the highest pay first. A pattern
// names a class ("any bar symbol") only where every symbol of the class pays the same there.
std::vector<TPayPattern> PayPatterns();
// "Two 777 and a JP pay 3200."
std::string PaySentence(const TPayPattern& pattern);

// Items as a sentence lists them, `last` the word before the last: "x", "x or y", "x, y or z".
std::string Listed(const std::vector<std::string>& items, const std::string& last);

// The symbols as the reels show them, lowest first: "blank, LIT, BAR, ... and JP".
std::string SymbolsInWords();
// What each class holds: "a bar symbol is BAR, 2BAR or 3BAR and a seven symbol is 7, 77 or 777".
std::string ClassesInWords();
// True when no line with a blank on it pays.
bool BlankNeverPays();

// Where line k (1..8) runs: "the middle row", "the diagonal from the top left to the bottom
// right", "the left column".
std::string PayLineShape(int k);
