#pragma once
// How long the installer gives a running game to close before it ends it, as GAMECLOSEWAIT on
// msiexec's command line asks. Apart from the installer's own steps so that the reading of what
// a player or an administrator's script may type is tested as a rule of its own.
#include <cstdint>
#include <string_view>

constexpr uint32_t DefaultGameCloseWait = 20000; // milliseconds, when none or no sane one is asked
constexpr uint32_t LongestGameCloseWait =
    600000; // ten minutes: beyond that, an installer seems hung

// The wait asked for: a whole number of milliseconds up to the longest wait, in decimal digits
// and nothing else. Anything else is the default: empty, a sign (a negative number read as an
// unsigned one would wait for weeks), a unit ("20s" read as its digits would be 20 ms), blanks,
// digits of another script, or a number beyond the longest wait, however long.
constexpr uint32_t GameCloseWait(std::wstring_view asked) {
    if (asked.empty()) return DefaultGameCloseWait;
    uint32_t wait = 0;
    for (const wchar_t digit : asked) {
        if (digit < L'0' || digit > L'9') return DefaultGameCloseWait;
        wait = wait * 10 + static_cast<uint32_t>(digit - L'0'); // stays below 10 x the longest
        if (wait > LongestGameCloseWait) return DefaultGameCloseWait;
    }
    return wait;
}
