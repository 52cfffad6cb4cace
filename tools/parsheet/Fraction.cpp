/*
 * Exact arithmetic on 64-bit fractions: the operators work through overflow-checked products and
 * sums, then build each result in the constructor, which reduces it and moves the sign to the
 * numerator.
 */
#include "Fraction.h"

#include <cstdio>

namespace {
void Check(bool fits) {
    if (fits) return;
    std::fputs("parsheet: a fraction outgrew 64 bits\n", stderr);
    std::abort();
}
int64_t Mul(int64_t a, int64_t b) {
    int64_t r = 0;
    Check(!__builtin_mul_overflow(a, b, &r));
    return r;
}
int64_t Add(int64_t a, int64_t b) {
    int64_t r = 0;
    Check(!__builtin_add_overflow(a, b, &r));
    return r;
}
} // namespace

TFraction::TFraction(int64_t num, int64_t den) {
    Check(den != 0);
    if (den < 0) num = -num, den = -den;
    // A zero numerator makes g equal den, so 0/5 is stored as 0/1.
    const int64_t g = std::gcd(num, den);
    Num = num / g;
    Den = den / g;
}

std::string TFraction::Text() const {
    return Den == 1 ? std::to_string(Num) : std::to_string(Num) + "/" + std::to_string(Den);
}

TFraction operator+(TFraction a, TFraction b) {
    // Dividing out the shared factor keeps products small: 1/6 + 1/4 has g = 2 and gives (2 +
    // 3)/12.
    const int64_t g = std::gcd(a.Den, b.Den);
    return {Add(Mul(a.Num, b.Den / g), Mul(b.Num, a.Den / g)), Mul(a.Den / g, b.Den)};
}

TFraction operator-(TFraction a, TFraction b) {
    return a + TFraction(-b.Num, b.Den);
}

TFraction operator*(TFraction a, TFraction b) {
    // Denominators are at least 1, so neither divisor is 0.
    const int64_t g1 = std::gcd(a.Num, b.Den), g2 = std::gcd(b.Num, a.Den);
    // Cancelling crosswise before multiplying avoids needless overflow: 3/4 * 2/9 becomes 1/2 *
    // 1/3.
    return {Mul(a.Num / g1, b.Num / g2), Mul(a.Den / g2, b.Den / g1)};
}

TFraction operator/(TFraction a, TFraction b) {
    // A zero b puts 0 in the denominator, so the constructor aborts.
    return a * TFraction(b.Den, b.Num);
}

bool operator==(TFraction a, TFraction b) {
    // Comparing fields suffices because equal values reduce to the same pair.
    return a.Num == b.Num && a.Den == b.Den;
}
