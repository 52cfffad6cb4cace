#include <gtest/gtest.h>

#include <vector>

#include "machine/Random.h"

TEST(MersenneRandom, SameSeedSameDraws) {
    TMersenneRandom a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Draw(50), b.Draw(50)) << "draw " << i;
}

TEST(MersenneRandom, DrawsStayInRangeAndCoverItEvenly) {
    // n = 3 does not divide 2^32, so a plain modulo would favour 0; chi-square over 30000
    // draws with 2 degrees of freedom stays below 13.8 (p = 0.001) for a fair generator.
    for (int32_t n : {1, 3, 15, 30, 37, 50, 52}) {
        TMersenneRandom random(12345);
        std::vector<int> counts(static_cast<size_t>(n));
        const int draws = 10000 * n;
        for (int i = 0; i < draws; ++i) {
            const int32_t d = random.Draw(n);
            ASSERT_GE(d, 0) << "n " << n;
            ASSERT_LT(d, n) << "n " << n;
            ++counts[static_cast<size_t>(d)];
        }
        double chi2 = 0;
        for (int c : counts) chi2 += (c - 10000.0) * (c - 10000.0) / 10000.0;
        // Critical value at p = 0.001 for n - 1 degrees of freedom, loosely bounded above.
        EXPECT_LT(chi2, 3.0 * n + 20) << "n " << n;
    }
}
