#include "RecordedErrors.h"

#include <gtest/gtest.h>

namespace {
class TNoMessageBoxes : public testing::Environment {
public:
    void SetUp() override { SetErrorBox(RecordError); }
};

// Registered before main runs the tests.
testing::Environment* const NoMessageBoxes = testing::AddGlobalTestEnvironment(new TNoMessageBoxes);
} // namespace
