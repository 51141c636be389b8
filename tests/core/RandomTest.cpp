/*
 * Checks that the shared generator persists between calls and can be replaced.
 */
#include "core/random.hpp"

#include <gtest/gtest.h>

using Alpha::RandomGenerator;

TEST(HelpRandomTest, SharedGeneratorIsReplaceable) {
    auto& created = Alpha::Help::Random();
    EXPECT_EQ(&created, &Alpha::Help::Random());

    Alpha::Help::SetRandom(std::make_unique<RandomGenerator>(42));
    // A separate generator with the same seed supplies the expected sequence.
    RandomGenerator expected(42);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Alpha::Help::Random().Next(100), expected.Next(100));
    }

    Alpha::Help::SetRandom(nullptr);
    Alpha::Help::Random().Next(10);  // a fresh clock-seeded generator
}
