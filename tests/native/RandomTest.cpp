#include <gtest/gtest.h>

#include <stdexcept>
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

namespace {
// Hands out fixed raw outputs, as an engine of 32-bit values would, and counts those taken.
struct TScriptedEngine {
    static constexpr uint32_t min() { return 0; }
    static constexpr uint32_t max() { return 0xFFFFFFFFu; }
    uint32_t operator()() {
        if (Taken == Outputs.size()) throw std::logic_error("the script ran out");
        return Outputs[Taken++];
    }
    std::vector<uint32_t> Outputs;
    size_t Taken = 0;
};

struct RejectionCase {
    const char* What;
    uint32_t N;
    std::vector<uint32_t> Outputs;
    uint32_t Draw;
};
void PrintTo(const RejectionCase& c, std::ostream* out) {
    *out << c.What;
}

// 2^32 = 3 x 1431655765 + 1 and 52 x 82595524 + 48: for n = 3 only 4294967295 lies at or above
// the last whole multiple, for n = 52 the 48 values from 4294967248 up.
const RejectionCase RejectionCases[] = {
    {"n 3: the top value is drawn again", 3, {4294967295u, 4294967294u}, 2},
    {"n 3: the value below it is kept", 3, {4294967294u}, 2},
    {"n 52: the first rejected value is drawn again", 52, {4294967248u, 7}, 7},
    {"n 52: every value of the rejected tail",
     52,
     {4294967248u, 4294967270u, 4294967295u, 4294967247u},
     51},
    {"n 52: the last kept value", 52, {4294967247u}, 51},
    {"n 1: nothing is rejected", 1, {4294967295u}, 0},
};

class Rejection : public testing::TestWithParam<RejectionCase> {};

// Caught a plain modulo, which takes the first output whatever it is.
TEST_P(Rejection, DrawsAgainAtOrAboveTheLastWholeMultipleOfN) {
    const RejectionCase& c = GetParam();
    TScriptedEngine engine{c.Outputs};
    EXPECT_EQ(UniformBelow(engine, c.N), c.Draw) << c.What;
    EXPECT_EQ(engine.Taken, c.Outputs.size()) << c.What << ": every output up to the kept one";
}

INSTANTIATE_TEST_SUITE_P(MersenneRandom, Rejection, testing::ValuesIn(RejectionCases));
} // namespace
