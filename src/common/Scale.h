#pragma once
// The window is laid out for 96 pixels per inch; every length it shows at another density,
// an edge, a font or a picture, is scaled from there by this one rule.

constexpr int DesignDpi = 96;

// `length` pixels at 96 dpi as pixels at `dpi`. Halves round away from zero, as MulDiv does:
// 601 x 1.5 is 902, -11 x 1.5 is -17.
constexpr int ScaleLength(int length, int dpi) {
    const long long product = static_cast<long long>(length) * dpi;
    return static_cast<int>(product >= 0 ? (product + DesignDpi / 2) / DesignDpi
                                         : -((-product + DesignDpi / 2) / DesignDpi));
}
