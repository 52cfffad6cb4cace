#include "ParSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "DoubleOdds.h"

namespace {
std::string Format(const char* format, ...) {
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    std::string text(static_cast<size_t>(std::vsnprintf(nullptr, 0, format, args)), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    va_end(args);
    return text;
}

std::string Percent(double fraction, int decimals = 2) {
    return Format("%.*f %%", decimals, 100.0 * fraction);
}

std::string Name(const TCombination& combination) {
    std::string text;
    for (int code : combination) {
        if (!text.empty()) text += " ";
        text += SymbolNames[static_cast<size_t>(code)];
    }
    return text;
}

int32_t PayOf(const TCombination& c) {
    return LinePay(SymbolValues[static_cast<size_t>(c[0])], SymbolValues[static_cast<size_t>(c[1])],
                   SymbolValues[static_cast<size_t>(c[2])]);
}

void LineSettings(std::string& out, const TWindowTally& tally) {
    out += "## The reels, by line setting\n\n"
           "| Lines | Return (exact) | Return | Hit rate | Std. dev. of a spin's win | "
           "Largest win |\n"
           "|---:|---:|---:|---:|---:|---:|\n";
    for (int lines = 1; lines <= PayLineCount; ++lines) {
        const TLineSettingTally& s = tally.Settings[static_cast<size_t>(lines - 1)];
        const TReturn rtp = ReturnToPlayer(tally, lines);
        out += Format(
            "| %d | %lld/%lld | %s | %s | %.2f bets | %d x Mul (%s bets) |\n", lines,
            static_cast<long long>(rtp.Numerator), static_cast<long long>(rtp.Denominator),
            Percent(rtp.Percent() / 100, 4).c_str(),
            Percent(static_cast<double>(s.Hits) / tally.Windows).c_str(),
            WinDeviation(tally, lines), s.Largest, TFraction(s.Largest, lines).Text().c_str());
    }
    out += "\n";
}

std::vector<TCombination> ByPay(const TWindowTally& tally) {
    std::vector<TCombination> order;
    for (const auto& entry : tally.LineHits) order.push_back(entry.first);
    std::stable_sort(order.begin(), order.end(), [](const TCombination& a, const TCombination& b) {
        return PayOf(a) > PayOf(b);
    });
    return order;
}

void Combinations(std::string& out, const TWindowTally& tally) {
    const std::vector<TCombination> order = ByPay(tally);
    out += Format("## Which combinations pay, and how often\n\n"
                  "In how many of the %lld windows each combination stands on each line "
                  "(in any order of its symbols; a combination not listed never shows on a "
                  "line).\n\n",
                  static_cast<long long>(tally.Windows));
    out += "| Combination | Pay | Line 1 | Line 2 | Line 3 | Line 4 | Line 5 | Line 6 | Line 7 | "
           "Line 8 |\n|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const TCombination& c : order) {
        out += Format("| %s | %d |", Name(c).c_str(), PayOf(c));
        for (int64_t hits : tally.LineHits.at(c))
            out += Format(" %lld |", static_cast<long long>(hits));
        out += "\n";
    }
    out += "\nEach combination's share of the return, by line setting:\n\n"
           "| Combination | 1 line | 2 lines | 3 lines | 4 lines | 5 lines | 6 lines | 7 lines | "
           "8 lines |\n|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const TCombination& c : order) {
        out += "| " + Name(c) + " |";
        int64_t hits = 0;
        for (int lines = 1; lines <= PayLineCount; ++lines) {
            hits += tally.LineHits.at(c)[static_cast<size_t>(lines - 1)];
            const int64_t total = tally.Settings[static_cast<size_t>(lines - 1)].PaySum;
            out += " " + Percent(static_cast<double>(hits * PayOf(c)) / total) + " |";
        }
        out += "\n";
    }
    out += "\n";
}

std::string Exact(TFraction f) {
    return f.Text() + " (" + Percent(f.Value()) + ")";
}

void DoubleGame(std::string& out) {
    // Bet 8 is eight lines at x1; only the stake's size in bets matters.
    const int32_t bet = 8;
    out += "## The double game\n\n"
           "One pick, as a fraction of the stake it risks: a higher card doubles the stake, an "
           "equal one keeps it, a lower one loses it. Once the stake is 10 bets or more the "
           "dealer's card is always a 9 or higher.\n\n"
           "| Stake | Higher | Equal | Lower | Expected stake after the pick |\n"
           "|---|---:|---:|---:|---:|\n";
    const struct {
        const char* Label;
        int32_t Stake;
    } picks[] = {{"below 10 bets: the dealer's card is any card", 10 * bet - 1},
                 {"10 bets or more: the dealer's card is 9 to A", 10 * bet}};
    for (const auto& p : picks) {
        const TPickOdds odds = OnePick(p.Stake, p.Stake, bet);
        out += Format("| %s | %s | %s | %s | %s |\n", p.Label, Exact(odds.Higher).c_str(),
                      Exact(odds.Equal).c_str(), Exact(odds.Lower).c_str(),
                      Exact(odds.Return).c_str());
    }
    out += Format(
        "\nTaking a win at once credits it whole. Doubling it again and again until the stake "
        "is capped at 64 times the win (or a pick is lost) credits on average the fraction "
        "below; a tie just deals again. The dealer's rule looks at the stake of each deal "
        "against the bet of the moment (here %d: 8 lines at x1); lines and multiplier can "
        "still be changed while the win is offered, before Double.\n\n"
        "| First win | In bets | Deals at 10 bets or more | Take at once | Double to the cap |\n"
        "|---:|---:|---:|---:|---:|\n",
        bet);
    for (int32_t first : {160, 80, 79, 40, 20, 10, 5, 3, 2}) {
        const TDoublingOdds odds = DoubleToTheCap(first, bet);
        out +=
            Format("| %d | %s | %d of 6 | 1 | %s |\n", first, TFraction(first, bet).Text().c_str(),
                   odds.RuledStakes, Exact(odds.Return).c_str());
    }
    out += "\n";
}
} // namespace

double WinDeviation(const TWindowTally& tally, int lines) {
    const TLineSettingTally& s = tally.Settings[static_cast<size_t>(lines - 1)];
    // Exact in integers up to the final root: n * sum(x^2) - (sum x)^2 over (n * lines)^2.
    const int64_t spread = tally.Windows * s.PaySquareSum - s.PaySum * s.PaySum;
    return std::sqrt(static_cast<double>(spread)) / (static_cast<double>(tally.Windows) * lines);
}

std::string ParSheetMarkdown() {
    const TWindowTally tally = TallyWindows();
    std::string out =
        "# Par sheet\n\n"
        "What the machine pays back, computed exactly from the game's own pay code, reel strips "
        "and dealing by `tools/parsheet` (`tools/parsheet/regenerate.sh` rewrites this file; "
        "do not edit it by hand).\n\n"
        "A spin turns each reel on by a random number of steps from where it stood, so one "
        "spin is not independent of the last; but whatever the stops were, the reels forget "
        "them within a few dozen spins, and in the long run every one of the " +
        Format("%lld", static_cast<long long>(tally.Windows)) +
        " windows (38 x 38 x 38 stops) comes up equally often, so the figures count each "
        "window once. They are the long-run averages; one session can be far from them. The "
        "multiplier scales the bet and the win alike and changes none of the ratios. Return "
        "is the average win per spin as a share of the bet; hit rate is the share of spins "
        "that win anything; the spread of a spin's win and the largest win are in bets "
        "(lines x multiplier).\n\n";
    LineSettings(out, tally);
    Combinations(out, tally);
    DoubleGame(out);
    return out;
}
