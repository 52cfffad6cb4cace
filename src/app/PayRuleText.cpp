/*
 * Turns the pay rule into sentences by trying it out. Paying collects the combinations that
 * LinePay rewards, and PayPatterns walks them from the highest pay down, letting Widest fold those
 * of equal pay into one general shape, which Expand turns back into combinations and WordsOf into
 * words. Combinations are kept as symbol codes in ascending order throughout, so that one entry
 * stands for every order on the reels and set lookups match.
 */
#include "app/PayRuleText.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "machine/PayLines.h"
#include "machine/Reels.h"

namespace {
enum class TClass { None, Bar, Seven };

TClass ClassOf(int code) {
    const int32_t value = SymbolValues[static_cast<size_t>(code)];
    return IsBarValue(value) ? TClass::Bar : IsSevenValue(value) ? TClass::Seven : TClass::None;
}

std::string NameOf(int code) {
    return SymbolInWords(SymbolNames[static_cast<size_t>(code)]);
}

// Asks about one order only, so the sentences hold as long as LinePay gives the same pay for any
// order of the three values.
int32_t PayOf(const TCombination& c) {
    const auto value = [](int code) { return SymbolValues[static_cast<size_t>(code)]; };
    return LinePay(value(c[0]), value(c[1]), value(c[2]));
}

std::vector<int> CodesOf(TClass kind) {
    std::vector<int> codes;
    for (int code = 0; code < SymbolCount; ++code)
        if (ClassOf(code) == kind) codes.push_back(code);
    return codes;
}

// A place of a pattern: one symbol, or any symbol of its class.
struct TPlace {
    // With Any set, the code only tells which class is meant.
    int Code;
    bool Any;
};

struct TShape {
    std::array<TPlace, 3> Places;
    bool NotAllAlike = false; // three places of one class, not all the same symbol
};

// Sorting makes different orders fall together in the set. For a class of two symbols, codes 1 and
// 2, three free places give 8 triples but 4 combinations: 111, 112, 122 and 222. NotAllAlike
// leaves 112 and 122.
std::set<TCombination> Expand(const TShape& shape) {
    std::set<TCombination> all;
    const auto choices = [](const TPlace& place) {
        return place.Any ? CodesOf(ClassOf(place.Code)) : std::vector<int>{place.Code};
    };
    for (int a : choices(shape.Places[0]))
        for (int b : choices(shape.Places[1]))
            for (int c : choices(shape.Places[2])) {
                TCombination combination{a, b, c};
                std::sort(combination.begin(), combination.end());
                if (shape.NotAllAlike && a == b && b == c) continue;
                all.insert(combination);
            }
    return all;
}

// The most general shape of `combination` whose every combination is still to be said at
// this pay: as many of its places as belong to a class widened to the class, or, for three of
// one class, those not all alike; else the combination itself.
TShape Widest(const TCombination& combination, const std::set<TCombination>& left) {
    std::vector<TShape> shapes;
    // Bit i of the mask widens place i, so 7 widens all three and 1 only the first. A mask that
    // would widen a symbol without a class is dropped.
    for (int mask = 7; mask > 0; --mask) {
        TShape shape;
        bool usable = true;
        for (size_t i = 0; i < 3; ++i) {
            const bool any = (mask >> i) & 1;
            usable = usable && (!any || ClassOf(combination[i]) != TClass::None);
            shape.Places[i] = {combination[i], any};
        }
        if (!usable) continue;
        shapes.push_back(shape);
        if (mask == 7 && ClassOf(combination[0]) == ClassOf(combination[2]) &&
            ClassOf(combination[1]) == ClassOf(combination[0])) {
            shape.NotAllAlike = true;
            shapes.push_back(shape);
        }
    }
    // The shape covering the most combinations is tried first; on a tie the stable sort keeps the
    // order of the masks.
    std::stable_sort(shapes.begin(), shapes.end(), [](const TShape& a, const TShape& b) {
        return Expand(a).size() > Expand(b).size();
    });
    for (const TShape& shape : shapes) {
        const std::set<TCombination> covered = Expand(shape);
        // A shape fits only if all it covers is in `left`, so it cannot promise a wrong pay or
        // repeat a combination. A cover of one gains nothing over naming the symbols.
        // std::includes needs sorted ranges, which the sets give.
        if (covered.size() > 1 &&
            std::includes(left.begin(), left.end(), covered.begin(), covered.end()))
            return shape;
    }
    TShape itself;
    for (size_t i = 0; i < 3; ++i) itself.Places[i] = {combination[i], false};
    return itself;
}

const char* const Counted[] = {"", "a", "two", "three"};

// The symbols first, most often and highest first, then the classes.
std::string WordsOf(const TShape& shape) {
    std::vector<std::pair<int, int>> symbols; // count, code
    std::vector<std::pair<int, TClass>> classes;
    for (const TPlace& place : shape.Places) {
        if (place.Any) {
            const TClass kind = ClassOf(place.Code);
            const auto at = std::find_if(classes.begin(), classes.end(),
                                         [kind](const auto& c) { return c.second == kind; });
            if (at == classes.end())
                classes.push_back({1, kind});
            else
                ++at->first;
            continue;
        }
        const auto at = std::find_if(symbols.begin(), symbols.end(),
                                     [&place](const auto& s) { return s.second == place.Code; });
        if (at == symbols.end())
            symbols.push_back({1, place.Code});
        else
            ++at->first;
    }
    // Sorting through reverse iterators leaves the largest pair first: counts of 1 and 2 end up as
    // 2, 1, and equal counts put the higher code first.
    std::sort(symbols.rbegin(), symbols.rend());
    std::vector<std::string> parts;
    for (const auto& [count, code] : symbols)
        parts.push_back(std::string(Counted[count]) + " " + NameOf(code));
    // NotAllAlike is set only when all three places share a class, so its count here is 3: "three
    // bar symbols not all alike".
    for (const auto& [count, kind] : classes) {
        const std::string name = kind == TClass::Bar ? "bar symbol" : "seven symbol";
        if (count == 1)
            parts.push_back("any " + name);
        else if (shape.NotAllAlike)
            parts.push_back(std::string(Counted[count]) + " " + name + "s not all alike");
        else
            parts.push_back("any " + std::string(Counted[count]) + " " + name + "s");
    }
    // A shape has three places, so there is at least one part and a first letter to raise.
    std::string words = Listed(parts, "and");
    words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    return words;
}

// With a <= b <= c each combination comes up once, already in ascending order: three symbols would
// give 10 combinations, not 27 triples.
std::vector<TCombination> Paying() {
    std::vector<TCombination> paying;
    for (int a = 0; a < SymbolCount; ++a)
        for (int b = a; b < SymbolCount; ++b)
            for (int c = b; c < SymbolCount; ++c)
                if (PayOf({a, b, c}) > 0) paying.push_back({a, b, c});
    return paying;
}
} // namespace

// One item stands alone, two give "a or b" and three "a, b or c"; an empty list gives an empty
// text.
std::string Listed(const std::vector<std::string>& items, const std::string& last) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " " + last + " " : ", ") + items[i];
    return text;
}

std::vector<TPayPattern> PayPatterns() {
    std::vector<TCombination> paying = Paying();
    // The highest pay first; within a pay, the combination with the highest symbols first.
    std::sort(paying.begin(), paying.end(), [](const TCombination& a, const TCombination& b) {
        if (PayOf(a) != PayOf(b)) return PayOf(a) > PayOf(b);
        // Read from the back, the highest code is compared first: {0, 2, 5} comes before {1, 3,
        // 4}, as 5 beats 4.
        return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend(),
                                            std::greater<int>());
    });
    std::vector<TPayPattern> patterns;
    std::set<TCombination> said;
    for (const TCombination& combination : paying) {
        if (said.count(combination)) continue;
        const int32_t pay = PayOf(combination);
        // Only combinations of this same pay that no earlier pattern covers may be claimed by the
        // new one.
        std::set<TCombination> left;
        for (const TCombination& other : paying)
            if (PayOf(other) == pay && !said.count(other)) left.insert(other);
        const TShape shape = Widest(combination, left);
        const std::set<TCombination> covered = Expand(shape);
        said.insert(covered.begin(), covered.end());
        patterns.push_back({WordsOf(shape), pay, {covered.begin(), covered.end()}});
    }
    return patterns;
}

std::string PaySentence(const TPayPattern& pattern) {
    return pattern.Words + " pay " + std::to_string(pattern.Pay) + ".";
}

std::string SymbolsInWords() {
    std::vector<std::string> names;
    for (int code = 0; code < SymbolCount; ++code) names.push_back(NameOf(code));
    return Listed(names, "and");
}

std::string ClassesInWords() {
    std::vector<std::string> classes;
    for (const auto& [kind, name] :
         {std::pair{TClass::Bar, "a bar symbol"}, {TClass::Seven, "a seven symbol"}}) {
        std::vector<std::string> names;
        for (int code : CodesOf(kind)) names.push_back(NameOf(code));
        classes.push_back(std::string(name) + " is " + Listed(names, "or"));
    }
    return Listed(classes, "and");
}

// The blank is the symbol with an empty name; one paying combination that holds it settles the
// answer.
bool BlankNeverPays() {
    for (const TCombination& combination : Paying())
        for (int code : combination)
            if (SymbolNames[static_cast<size_t>(code)][0] == '\0') return false;
    return true;
}

// `k` counts from 1, as do the rows and reels, hence the empty first names. For a diagonal the
// first and last cells give the direction: reel 1, row 1 to reel 3, row 3 reads "from the top left
// to the bottom right".
std::string PayLineShape(int k) {
    const auto& cells = PayLineCells[static_cast<size_t>(k - 1)];
    const char* const rows[] = {"", "top", "middle", "bottom"};
    const char* const reels[] = {"", "left", "middle", "right"};
    const auto same = [&cells](int TCell::*part) {
        return cells[0].*part == cells[1].*part && cells[1].*part == cells[2].*part;
    };
    if (same(&TCell::Row)) return std::string("the ") + rows[cells[0].Row] + " row";
    if (same(&TCell::Reel)) return std::string("the ") + reels[cells[0].Reel] + " column";
    return std::string("the diagonal from the ") + rows[cells[0].Row] + " " + reels[cells[0].Reel] +
           " to the " + rows[cells[2].Row] + " " + reels[cells[2].Reel];
}
