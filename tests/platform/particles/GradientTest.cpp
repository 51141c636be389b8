/*
 * Checks how a gradient blends colour and alpha from two separate key lists, including times
 * beyond the keys and NaN, which reads like the start.
 */
#include "platform/particles/Gradient.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

// The time goes into every message so that a failing row of the table can be told from the others.
void ExpectColor(Color actual, Color expected, float at) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << "at " << at;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << "at " << at;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << "at " << at;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << "at " << at;
}

TEST(GradientTest, BlendsColourAndAlphaKeysApartAndHoldsBeyondTheEnds) {
    // Keys given out of order; the colour runs red to blue over 0.2..0.6 while the alpha
    // rises to 0.67 at 0.14 and falls to 0 by the end.
    const Gradient gradient({{{0.0f, 0.0f, 1.0f}, 0.6f}, {{1.0f, 0.0f, 0.0f}, 0.2f}},
                            {{0.0f, 1.0f}, {0.0f, 0.0f}, {0.67f, 0.14f}});
    // At 0.4 the colour is halfway from 0.2 to 0.6, so half red and half blue. Alpha has 0.6 of
    // the 0.86 between 0.14 and 1 still to go, which leaves about 0.467.
    const struct {
        float time;
        Color expected;
    } cases[] = {
        {-1.0f, {1.0f, 0.0f, 0.0f, 0.0f}},
        {0.0f, {1.0f, 0.0f, 0.0f, 0.0f}},
        {0.07f, {1.0f, 0.0f, 0.0f, 0.335f}},
        {0.14f, {1.0f, 0.0f, 0.0f, 0.67f}},
        {0.4f, {0.5f, 0.0f, 0.5f, 0.67f * (0.6f / 0.86f)}},
        {0.6f, {0.0f, 0.0f, 1.0f, 0.67f * (0.4f / 0.86f)}},
        {1.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
        {2.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
        {std::numeric_limits<float>::quiet_NaN(), {1.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        ExpectColor(gradient.Evaluate(c.time), c.expected, c.time);
    }
}

TEST(GradientTest, MissingKeysReadAsOpaqueWhite) {
    ExpectColor(Gradient().Evaluate(0.5f), Color::White(), 0.5f);
    // A lone key, value 0.25 at time 0, holds for all times.
    const Gradient alphaOnly({}, {{0.25f, 0.0f}});
    ExpectColor(alphaOnly.Evaluate(0.5f), {1.0f, 1.0f, 1.0f, 0.25f}, 0.5f);
}

}  // namespace
}  // namespace platform
