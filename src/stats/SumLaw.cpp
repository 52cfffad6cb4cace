#include "stats/SumLaw.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {
using TComplex = std::complex<double>;

// Chances this small at either end are rounding noise or beyond any quantile asked for: they
// are folded into their neighbours rather than kept as bins.
constexpr double Negligible = 1e-14;

// The bins a law may hold below the cut: amounts (First + i) x Step < cut.
int64_t BinsBelow(double cut, double step, int64_t first) {
    const double bins = std::ceil(cut / step) - static_cast<double>(first);
    return bins < 1 ? 0 : static_cast<int64_t>(bins);
}

// Puts `chance` at `amount` on the grid, split between the two nearest grid points.
class TSpreader {
public:
    TSpreader(double step, double cut) : Law{step, 0, {}, 0}, Cut(cut) {}
    void Add(double amount, double chance) {
        if (chance <= 0) return;
        const double at = amount / Law.Step;
        const double low = std::floor(at);
        const double high = at - low < 1e-9 ? low : low + 1; // on the grid: one bin, exact
        const double toHigh = high == low ? 0 : at - low;
        Put(static_cast<int64_t>(low), chance * (1 - toHigh));
        Put(static_cast<int64_t>(high), chance * toHigh);
    }
    TGridLaw Done() {
        Law.First = Least;
        Law.Chance.assign(static_cast<size_t>(std::max<int64_t>(0, Most - Least + 1)), 0.0);
        for (const auto& [bin, chance] : Bins)
            Law.Chance[static_cast<size_t>(bin - Least)] += chance;
        return std::move(Law);
    }

private:
    void Put(int64_t bin, double chance) {
        if (chance <= 0) return;
        if (static_cast<double>(bin) * Law.Step >= Cut) {
            Law.Above += chance;
            return;
        }
        Bins.push_back({bin, chance});
        Least = std::min(Least, bin);
        Most = std::max(Most, bin);
    }
    TGridLaw Law;
    double Cut;
    std::vector<std::pair<int64_t, double>> Bins;
    int64_t Least = INT64_MAX, Most = INT64_MIN;
};

// Negligible chances at the low end go into the first bin kept, at the high end into the lump.
void Trim(TGridLaw& law) {
    std::vector<double>& c = law.Chance;
    size_t from = 0, to = c.size();
    double low = 0, high = 0;
    while (from < to && low + c[from] < Negligible) low += c[from++];
    while (to > from && high + c[to - 1] < Negligible) high += c[--to];
    if (from == to) {
        law.Above += low + high;
        c.clear();
        return;
    }
    c[from] += low;
    law.Above += high;
    law.First += static_cast<int64_t>(from);
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(to), c.end());
    c.erase(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(from));
}

// The n/2 roots of unity a transform of size n turns by.
std::vector<TComplex> Roots(size_t n) {
    const double pi = std::acos(-1.0);
    std::vector<TComplex> roots(n / 2);
    for (size_t k = 0; k < n / 2; ++k)
        roots[k] = std::polar(1.0, -2 * pi * static_cast<double>(k) / static_cast<double>(n));
    return roots;
}

// Written out: std::complex's product checks for infinities, which chances never are.
TComplex Times(TComplex a, TComplex b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// In place, radix 2, turning by `roots` (conjugated for the inverse, which is not divided by
// the size). Each pass takes its roots into a row of their own, so that the butterflies read
// both rows straight through.
void Fourier(std::vector<TComplex>& a, const std::vector<TComplex>& roots) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    std::vector<TComplex> row(n / 2);
    for (size_t len = 2; len <= n; len <<= 1) {
        const size_t half = len / 2, stride = n / len;
        for (size_t k = 0; k < half; ++k) row[k] = roots[k * stride];
        for (size_t i = 0; i < n; i += len) {
            TComplex* low = &a[i];
            TComplex* high = low + half;
            for (size_t k = 0; k < half; ++k) {
                const TComplex u = low[k], v = Times(high[k], row[k]);
                low[k] = u + v;
                high[k] = u - v;
            }
        }
    }
}

// The linear convolution of two chance vectors, the first `keep` terms of it.
std::vector<double> Convolution(const std::vector<double>& a, const std::vector<double>& b,
                                size_t keep) {
    const size_t full = a.size() + b.size() - 1;
    keep = std::min(keep, full);
    std::vector<double> out(keep, 0.0);
    if (keep == 0) return out;
    // Few products: directly, and exactly as far as the sums round.
    if (std::min(a.size(), b.size()) <= 64 || double(a.size()) * double(b.size()) <= 1 << 20) {
        for (size_t i = 0; i < a.size() && i < keep; ++i)
            for (size_t j = 0; j < b.size() && i + j < keep; ++j) out[i + j] += a[i] * b[j];
        return out;
    }
    // Both real: one transform of a + ib gives both spectra.
    size_t n = 1;
    while (n < full) n <<= 1;
    std::vector<TComplex> z(n);
    for (size_t i = 0; i < a.size(); ++i) z[i].real(a[i]);
    for (size_t i = 0; i < b.size(); ++i) z[i].imag(b[i]);
    std::vector<TComplex> roots = Roots(n);
    Fourier(z, roots);
    std::vector<TComplex> product(n);
    for (size_t k = 0; k < n; ++k) {
        const TComplex zk = z[k], zm = std::conj(z[(n - k) % n]);
        const TComplex fa = (zk + zm) * 0.5, fb = Times(zk - zm, TComplex(0, -0.5));
        product[k] = Times(fa, fb);
    }
    for (TComplex& root : roots) root = std::conj(root);
    Fourier(product, roots);
    for (size_t i = 0; i < keep; ++i) out[i] = std::max(0.0, product[i].real() / n);
    return out;
}
} // namespace

TGridLaw GridLaw(const std::vector<TAtom>& atoms, double step, double cut) {
    TSpreader spread(step, cut);
    for (const TAtom& atom : atoms) spread.Add(atom.Amount, atom.Chance);
    return spread.Done();
}

TGridLaw Regridded(const TGridLaw& law, double step, double cut) {
    if (step == law.Step) return law;
    TSpreader spread(step, cut);
    for (size_t i = 0; i < law.Chance.size(); ++i) spread.Add(law.Amount(i), law.Chance[i]);
    TGridLaw coarse = spread.Done();
    coarse.Above += law.Above;
    return coarse;
}

TGridLaw SumLaw(const TGridLaw& a, const TGridLaw& b, double cut, size_t maxBins) {
    const double step = std::max(a.Step, b.Step);
    const TGridLaw& x = a.Step == step ? a : Regridded(a, step, cut);
    const TGridLaw y = b.Step == step ? b : Regridded(b, step, cut);
    TGridLaw sum{step, x.First + y.First, {}, 0};
    if (!x.Chance.empty() && !y.Chance.empty())
        sum.Chance =
            Convolution(x.Chance, y.Chance, static_cast<size_t>(BinsBelow(cut, step, sum.First)));
    // What the bins below the cut do not hold reaches it: either part did, or their sum.
    double kept = 0;
    for (double c : sum.Chance) kept += c;
    sum.Above = std::max(0.0, 1 - kept);
    Trim(sum);
    while (sum.Chance.size() > maxBins) sum = Regridded(sum, 2 * sum.Step, cut);
    return sum;
}

TGridLaw CopiesLaw(const TGridLaw& one, int64_t count, double cut, size_t maxBins) {
    TGridLaw sum{one.Step, 0, {1.0}, 0}; // no copies: nothing, for certain
    TGridLaw power = one;
    while (count > 0) {
        if (count & 1) sum = SumLaw(sum, power, cut, maxBins);
        count >>= 1;
        if (count > 0) power = SumLaw(power, power, cut, maxBins);
    }
    return sum;
}

double Quantile(const TGridLaw& law, double p, double cut) {
    double below = 0;
    for (size_t i = 0; i < law.Chance.size(); ++i) {
        below += law.Chance[i];
        if (below >= p) return law.Amount(i);
    }
    return cut;
}
