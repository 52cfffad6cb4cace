#pragma once
// A moment as the player's clock shows it, to the second. Kept as the fields the player reads,
// not as an instant, so a later change of time zone does not move what was shown.
#include <cstdint>

// All zero when the moment is not known.
struct TLocalTime {
    int32_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    bool Known() const { return Year != 0; }
    bool operator==(const TLocalTime& o) const {
        return Year == o.Year && Month == o.Month && Day == o.Day && Hour == o.Hour &&
               Minute == o.Minute && Second == o.Second;
    }
};
