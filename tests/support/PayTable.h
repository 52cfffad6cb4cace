#pragma once
// The pay table written out by hand: every combination that pays, regardless of order, and
// its pay; all others pay nothing. Tests hold the game's pay code against it.
#include <array>
#include <cstdint>

namespace paytable {
enum Sym { Blank, Lit, Bar, Bar2, Bar3, S7, S77, S777, Jp };

struct PayingCombination {
    std::array<int, 3> Codes; // sorted
    int32_t Pay;
};

inline constexpr PayingCombination PayTable[] = {
    {{Jp, Jp, Jp}, 10000},    {{S777, S777, Jp}, 3200}, {{S77, S77, Jp}, 1600},
    {{S7, S7, Jp}, 800},      {{Bar3, Bar3, Jp}, 400},  {{S777, S777, S777}, 320},
    {{Bar2, Bar2, Jp}, 200},  {{S77, S77, S77}, 160},   {{Bar, Bar, Jp}, 100},
    {{S7, S7, S7}, 80},       {{S7, S7, S77}, 50},      {{S7, S7, S777}, 50},
    {{S7, S77, S77}, 50},     {{S7, S77, S777}, 50},    {{S7, S777, S777}, 50},
    {{S77, S77, S777}, 50},   {{S77, S777, S777}, 50},  {{Lit, Lit, Jp}, 40},
    {{Bar3, Bar3, Bar3}, 40}, {{Lit, Jp, Jp}, 20},      {{Bar2, Bar2, Bar2}, 20},
    {{Bar, Bar, Bar}, 10},    {{Lit, Lit, Lit}, 6},     {{Bar, Bar, Bar2}, 5},
    {{Bar, Bar, Bar3}, 5},    {{Bar, Bar2, Bar2}, 5},   {{Bar, Bar2, Bar3}, 5},
    {{Bar, Bar3, Bar3}, 5},   {{Bar2, Bar2, Bar3}, 5},  {{Bar2, Bar3, Bar3}, 5},
    {{Lit, Lit, Bar}, 4},     {{Lit, Lit, Bar2}, 4},    {{Lit, Lit, Bar3}, 4},
    {{Lit, Bar, Bar}, 2},     {{Lit, Bar, Bar2}, 2},    {{Lit, Bar, Bar3}, 2},
    {{Lit, Bar2, Bar2}, 2},   {{Lit, Bar2, Bar3}, 2},   {{Lit, Bar3, Bar3}, 2},
};
} // namespace paytable
