/*
 * Turns integers into decimal text, padded for counters, bare, or with commas between thousands.
 */
#include "common/NumText.h"

std::string NumText(int32_t value) {
    return std::to_string(value) + "     ";
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string BareNumText(int32_t value) {
    return Trimmed(NumText(value));
}

std::string GroupedNumText(int64_t value) {
    const std::string digits = std::to_string(value);
    // Skipping the sign keeps -123 from becoming -,123.
    const size_t first = digits[0] == '-' ? 1 : 0;
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        text += digits[i];
        // Digits still to come: in 1268 three follow the 1, so the comma goes there.
        const size_t after = digits.size() - 1 - i;
        if (i >= first && after > 0 && after % 3 == 0) text += ',';
    }
    return text;
}
