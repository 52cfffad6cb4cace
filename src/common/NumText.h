#pragma once
// Number formatting shared by every counter the window shows.
#include <cstdint>
#include <string>

// Decimal text of a value followed by exactly five spaces: NumText(42) == "42     ".
// The trailing blanks are part of what the counters display; callers that need the
// bare number use Trimmed().
std::string NumText(int32_t value);

// The text without leading and trailing blanks.
std::string Trimmed(const std::string& text);

// The bare decimal text, for sentences: BareNumText(42) == "42".
std::string BareNumText(int32_t value);

// A number as a sentence says it, its thousands set apart: GroupedNumText(1268) == "1,268".
std::string GroupedNumText(int64_t value);
