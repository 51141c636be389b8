/*
 * Pins the numbers the ease functions return, so that a change to a formula or a default shows up
 * at once. A table gives each function with its expected results at five points, and one
 * parameterised test walks through it. Separate tests cover exact end values, the default
 * parameters and the rounding of the elastic curve.
 */
#include "game/root/actions/ease_functions.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace Alpha::Ease {
namespace {

// One row of the table; the name labels failures and also becomes part of the test's name.
struct EaseCase {
    std::string name;
    // Takes only the progress. Functions with a second parameter are wrapped in a lambda that
    // fills in the default.
    std::function<float(float)> g;
    // g at 0, 0.25, 0.5, 0.75 and 1 with the constructor defaults.
    std::array<float, 5> expected;
};

class EaseFunctionsTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseFunctionsTest, GivesTheSinglePrecisionValuesAtQuarterPoints) {
    const EaseCase& c = GetParam();
    const std::array<float, 5> points{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Allows a difference of 4 float steps, enough for rounding in the maths library but far
        // too little for a changed formula.
        EXPECT_FLOAT_EQ(c.g(points[i]), c.expected[i]) << c.name << " at " << points[i];
    }
    // The first frame of every ease hands the wrapped action exactly 0.
    EXPECT_EQ(c.g(0.0f), 0.0f) << c.name;
}

// The In and Out values mirror each other for all families but Rate: SinOut at 0.75 is 1 minus
// SinIn at 0.25, or 1 - 0.0761 = 0.9239. RateOut takes the root instead, so 0.25 gives 0.5 where
// RateIn gives 0.0625. Back and Elastic leave the range from 0 to 1 on purpose. Names must be
// unique and free of spaces and punctuation because GoogleTest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(
    AllEighteen, EaseFunctionsTest,
    ::testing::Values(
        EaseCase{"SinIn", SinIn, {0.0f, 0.0761204958f, 0.292893231f, 0.617316604f, 1.0f}},
        EaseCase{"SinOut", SinOut, {0.0f, 0.382683456f, 0.707106769f, 0.923879504f, 1.0f}},
        EaseCase{"SinInOut", SinInOut, {0.0f, 0.146446615f, 0.5f, 0.853553414f, 1.0f}},
        EaseCase{"RateIn", [](float f) { return RateIn(f, DefaultRate); }, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
        EaseCase{"RateOut", [](float f) { return RateOut(f, DefaultRate); },
                 {0.0f, 0.5f, 0.707106769f, 0.866025388f, 1.0f}},
        EaseCase{"RateInOut", [](float f) { return RateInOut(f, DefaultRate); }, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
        EaseCase{"ExponentialIn", ExponentialIn, {0.0f, 0.00552427163f, 0.03125f, 0.176776692f, 1.0f}},
        EaseCase{"ExponentialOut", ExponentialOut, {0.0f, 0.823223293f, 0.96875f, 0.994475722f, 1.0f}},
        EaseCase{"ExponentialInOut", ExponentialInOut, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
        EaseCase{"BackIn", [](float f) { return BackIn(f, DefaultOvershoot); },
                 {0.0f, -0.0641365647f, -0.087697506f, 0.182590306f, 1.0f}},
        EaseCase{"BackOut", [](float f) { return BackOut(f, DefaultOvershoot); },
                 {0.0f, 0.817409694f, 1.08769751f, 1.06413651f, 1.0f}},
        EaseCase{"BackInOut", [](float f) { return BackInOut(f, DefaultInOutOvershoot); },
                 {0.0f, -0.0996818393f, 0.5f, 1.09968185f, 1.0f}},
        EaseCase{"ElasticIn", [](float f) { return ElasticIn(f, DefaultElasticInPeriod); },
                 {0.0f, 0.00530424155f, -0.0204263665f, -0.0735650435f, 1.0f}},
        EaseCase{"ElasticOut", [](float f) { return ElasticOut(f, DefaultElasticPeriod); },
                 {0.0f, 1.07356501f, 1.02042639f, 0.994695783f, 1.0f}},
        EaseCase{"ElasticInOut", [](float f) { return ElasticInOut(f, DefaultElasticPeriod); },
                 {0.0f, -0.0102131851f, 0.5f, 1.01021314f, 1.0f}},
        EaseCase{"BounceIn", BounceIn, {0.0f, 0.02734375f, 0.234375f, 0.52734375f, 1.0f}},
        EaseCase{"BounceOut", BounceOut, {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
        EaseCase{"BounceInOut", BounceInOut, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

TEST(EaseEnds, AreExactWhereThePlainFormulasWouldMissThem) {
    // 2^-10 and 1 - 2^-10 without the special cases.
    EXPECT_EQ(ExponentialIn(0.0f), 0.0f);
    // Exact equality matters at the end as well: a result just below 1 would leave the wrapped
    // action short of its target.
    EXPECT_EQ(ExponentialOut(1.0f), 1.0f);
    // 0.765625 is 49/64, which a float holds exactly, so no tolerance is needed.
    EXPECT_EQ(BounceOut(0.5f), 0.765625f);
    // The rate acts as a root here: the fourth root of 0.0625 is 0.5.
    EXPECT_EQ(RateOut(0.0625f, 4.0f), 0.5f);
}

TEST(EaseDefaults, MatchTheConstructorTable) {
    // Compared exactly, because the expected values in the table above depend on these constants.
    // Only the period for ElasticIn is negative.
    EXPECT_EQ(DefaultRate, 2.0f);
    EXPECT_EQ(DefaultOvershoot, 1.70158f);
    EXPECT_EQ(DefaultInOutOvershoot, 2.5949094f);
    EXPECT_EQ(DefaultElasticInPeriod, -0.7853982f);
    EXPECT_EQ(DefaultElasticPeriod, 0.7853982f);
}

TEST(EaseElasticIn, NegativeDefaultPeriodAgainstPositiveQuarterPi) {
    // With a period of ±π/4 the two swings are the same curve up to float rounding
    // (sin(-8u - π/2) and sin(8u - π/2) are both -cos 8u); the values are pinned bit for bit.
    EXPECT_EQ(ElasticIn(0.9f, DefaultElasticInPeriod), 0.348353237f);
    // Two float steps away from the value above, which EXPECT_FLOAT_EQ would let pass as equal.
    // Only EXPECT_EQ can tell the two signs apart here.
    EXPECT_EQ(ElasticIn(0.9f, DefaultElasticPeriod), 0.348353177f);
    EXPECT_EQ(ElasticIn(0.75f, DefaultElasticInPeriod), -0.0735650435f);
    EXPECT_EQ(ElasticIn(0.75f, DefaultElasticPeriod), -0.0735650882f);
}

}  // namespace
}  // namespace Alpha::Ease
