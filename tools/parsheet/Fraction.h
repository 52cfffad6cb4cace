#pragma once
// An exact non-negative-denominator fraction for the par sheet's figures. Every step reduces,
// and an overflow stops the tool rather than print a wrong figure.
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

struct TFraction {
    int64_t Num = 0;
    int64_t Den = 1;

    TFraction() = default;
    TFraction(int64_t num, int64_t den = 1);

    double Value() const { return static_cast<double>(Num) / static_cast<double>(Den); }
    std::string Text() const; // "3/4", or "2" when whole
};

TFraction operator+(TFraction a, TFraction b);
TFraction operator-(TFraction a, TFraction b);
TFraction operator*(TFraction a, TFraction b);
TFraction operator/(TFraction a, TFraction b);
bool operator==(TFraction a, TFraction b);
inline bool operator!=(TFraction a, TFraction b) {
    return !(a == b);
}
