/*
 * Checks that seeding makes the shared random generator repeatable and pins down the limits of its
 * float and integer ranges. The generator's state is static, so each test seeds it before drawing.
 */
#include "platform/engine/Random.hpp"

#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace platform {
namespace {

TEST(EngineRandomTest, SeedRepeatsTheDraws) {
    const auto draws = [] {
        Random::InitState(11);
        // Elements of a braced list are evaluated left to right, so both calls draw in the same
        // order.
        return std::vector<float>{Random::Range(0.0f, 1.0f), Random::Range(-5.0f, 5.0f),
                                  static_cast<float>(Random::Range(0, 100))};
    };
    EXPECT_EQ(draws(), draws());
}

TEST(EngineRandomTest, FloatRangeIncludesBothEndsIntRangeExcludesItsTop) {
    Random::InitState(3);
    std::set<int> ints;
    // With four possible integers, 400 draws make missing one practically impossible, and the
    // fixed seed keeps the outcome the same on each run.
    for (int i = 0; i < 400; ++i) {
        const float x = Random::Range(2.0f, 3.0f);
        ASSERT_GE(x, 2.0f);
        ASSERT_LE(x, 3.0f);
        ints.insert(Random::Range(-2, 2));
    }
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1}));
    // A range of one value gives that value.
    EXPECT_EQ(Random::Range(0.7f, 0.7f), 0.7f);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_THROW(Random::Range(5, 4), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace platform
