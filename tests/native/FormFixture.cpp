#include "FormFixture.h"

void FormTest::SpinTo(int32_t s1, int32_t s2, int32_t s3) {
    // Reel 3 can reach any stop from any start within its 15 draws only for some starts, so
    // place the reels just above their targets and let the smallest draws land them.
    Form.BarPos[1] = (s1 - 1 + 9) % 38 + 1;
    Form.BarPos[2] = (s2 - 1 + 19) % 38 + 1;
    Form.BarPos[3] = (s3 - 1 + 30) % 38 + 1;
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    Form.ButtonStartClick();
    ASSERT_EQ(Form.BarPos[1], s1);
    ASSERT_EQ(Form.BarPos[2], s2);
    ASSERT_EQ(Form.BarPos[3], s3);
}
