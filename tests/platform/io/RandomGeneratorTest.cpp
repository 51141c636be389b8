/*
 * Checks that a seeded generator repeats its sequence exactly, keeps to half-open ranges and
 * rejects reversed ones.
 */
#include "platform/io/RandomGenerator.hpp"

#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

using platform::RandomGenerator;

namespace {

// Takes the generator by reference, so each call continues its sequence.
std::vector<int> Draws(RandomGenerator& generator, int count, int n) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(generator.Next(n));
    }
    return draws;
}

}  // namespace

// The draws depend on the seed alone; these values hold on every machine and library.
TEST(RandomGeneratorTest, SeedGivesTheSameDrawsEverywhere) {
    RandomGenerator first(42);
    RandomGenerator second(42);
    RandomGenerator other(43);
    const auto drawn = Draws(first, 8, 1000);
    EXPECT_EQ(drawn, Draws(second, 8, 1000));
    EXPECT_NE(drawn, Draws(other, 8, 1000));
    // Literal values pin the algorithm itself: comparing two generators alone would not notice a
    // change that affects both.
    EXPECT_EQ(drawn, (std::vector<int>{742, 102, 9, 193, 476, 584, 754, 407}));

    RandomGenerator doubles(42);
    EXPECT_EQ(doubles.NextDouble(), 0.083862971059882163);
}

TEST(RandomGeneratorTest, RangesAreHalfOpenAndFullyCovered) {
    RandomGenerator generator(1);
    std::set<int> small;
    std::set<int> shifted;
    // With a fixed seed the 500 draws are the same in each run, so the coverage check cannot fail
    // by chance.
    for (int i = 0; i < 500; ++i) {
        small.insert(generator.Next(5));
        shifted.insert(generator.Next(-3, 2));
        const double x = generator.NextDouble();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        // This range spans 2^32 - 1 values, more than an int can hold, so the width needs a wider
        // or unsigned type.
        const int wide = generator.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(wide, std::numeric_limits<int>::max());
    }
    EXPECT_EQ(small, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(shifted, (std::set<int>{-3, -2, -1, 0, 1}));
}

TEST(RandomGeneratorTest, EmptyAndInvalidRanges) {
    RandomGenerator generator(1);
    // An empty range returns its lower bound; only a reversed one throws.
    EXPECT_EQ(generator.Next(0), 0);
    EXPECT_EQ(generator.Next(1), 0);
    EXPECT_EQ(generator.Next(9, 9), 9);
    EXPECT_THROW(generator.Next(-1), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(generator.Next(3, 2), platform::ArgumentOutOfRangeError);
}
