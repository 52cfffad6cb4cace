#pragma once
// The law of a sum of independent non-negative amounts, on an even grid. Only the chances
// below a cut are kept bin by bin; whatever reaches the cut is one lump, which is exact for
// every quantile below it because no amount is negative. Amounts that all lie on the grid stay
// exact; once a law needs more bins than it may keep it moves onto a grid twice as coarse,
// splitting each bin between its two new neighbours so that the mean stays exact.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TGridLaw {
    double Step = 1;            // the grid's spacing, in the amounts' unit
    int64_t First = 0;          // bin i holds the chance of the amount (First + i) x Step
    std::vector<double> Chance; // by bin
    double Above = 0;           // the chance of reaching the cut
    double Amount(size_t bin) const { return static_cast<double>(First + int64_t(bin)) * Step; }
};

// One amount's law from its values and their chances, on the grid of `step`: a value between
// two grid points is split between them in the proportion that keeps its mean.
struct TAtom {
    double Amount, Chance;
};
TGridLaw GridLaw(const std::vector<TAtom>& atoms, double step, double cut);

// The same law on a grid of `step`, which must not be finer, by the same splitting.
TGridLaw Regridded(const TGridLaw& law, double step, double cut);

// The law of the sum of two independent amounts, on the coarser of their grids (or coarser
// still, to stay within `maxBins`).
TGridLaw SumLaw(const TGridLaw& a, const TGridLaw& b, double cut, size_t maxBins);

// The law of the sum of `count` independent copies of one amount, by repeated doubling.
TGridLaw CopiesLaw(const TGridLaw& one, int64_t count, double cut, size_t maxBins);

// The least grid amount whose cumulative chance reaches `p`; the cut when only the lump does.
double Quantile(const TGridLaw& law, double p, double cut);
