/*
 * Aims the spin, pushes three zero draws, starts it and asserts the stops reached.
 */
#include "FormFixture.h"

void TFreshMachine::SpinTo(int32_t s1, int32_t s2, int32_t s3) {
    AimSpin(Form, s1, s2, s3);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    Form.ButtonStartClick();
    ASSERT_EQ(Form.Stops[1], s1);
    ASSERT_EQ(Form.Stops[2], s2);
    ASSERT_EQ(Form.Stops[3], s3);
}
