/*
 * Checks what curves give on, between and outside their keys, for curves made from keys, by
 * Linear, empty, and with a key added later.
 */
#include "platform/engine/AnimationCurve.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AnimationCurveTest, HermiteBetweenKeysAndEndValuesHeldOutside) {
    // Flat tangents: the smoothstep from 0 to 2.
    const AnimationCurve ease({{1.0f, 2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_EQ(ease.Keys().front().time, 0.0f) << "keys kept in time order";
    EXPECT_EQ(ease.Evaluate(0.5f), 1.0f);
    // Smoothstep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625, scaled by the rise of 2.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 2.0f * 0.15625f);
    EXPECT_EQ(ease.Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(ease.Evaluate(7.0f), 2.0f);

    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.25f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);

    AnimationCurve edited = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    edited.AddKey({0.5f, 3.0f, 0.0f, 0.0f});
    // On a key the curve gives that key's value exactly.
    EXPECT_EQ(edited.Evaluate(0.5f), 3.0f);
}

}  // namespace
}  // namespace platform
