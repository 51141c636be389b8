/*
 * Checks the colour helpers for float and byte colours and the HSLColor type with its own scale of
 * 0 to 240. Expected values are worked out by hand, except for random colours, which are compared
 * with a second generator of the same seed. That test replaces the generator shared through
 * FrameworkHelp and removes it at its end.
 */
#include "framework/core/Color32Extensions.hpp"
#include "framework/core/ColorExtensions.hpp"
#include "framework/core/FrameworkHelp.hpp"
#include "framework/core/HSLColor.hpp"
#include "platform/io/RandomGenerator.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Ostra {
namespace {

using platform::Color;
using platform::Color32;

// For (0.8, 0.6, 0.2) brightness is (0.8 + 0.2) / 2 = 0.5, saturation 0.6 / 1.0 = 0.6, and hue 60
// * (0.6 - 0.2) / 0.6 = 40 degrees. Greys have no span between the channels, so hue and saturation
// are 0 instead of a division by zero.
TEST(ColorExtensionsTest, HueSaturationAndBrightness) {
    struct Case {
        Color color;
        float hue;
        float saturation;
        float brightness;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},
        {{1.0f, 1.0f, 1.0f}, 0.0f, 0.0f, 1.0f},
        {{1.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 0.5f},
        {{0.0f, 1.0f, 0.0f}, 120.0f, 1.0f, 0.5f},
        {{0.0f, 0.0f, 1.0f}, 240.0f, 1.0f, 0.5f},
        // (g - b) / delta = -0.5 at r = max: -30 degrees reported as 330.
        {{1.0f, 0.0f, 0.5f}, 330.0f, 1.0f, 0.5f},
        {{0.8f, 0.6f, 0.2f}, 40.0f, 0.6f, 0.5f},
        // Above mid brightness the span is taken over 2 - max - min.
        {{1.0f, 0.8f, 0.6f}, 30.0f, 1.0f, 0.8f},
    };
    for (const Case& c : cases) {
        // Hue runs in degrees up to 360, so its rounding error is larger and it gets the widest
        // tolerance.
        EXPECT_NEAR(ColorExtensions::GetHue(c.color), c.hue, 1e-4f) << c.color.r << ' ' << c.color.g << ' ' << c.color.b;
        EXPECT_NEAR(ColorExtensions::GetSaturation(c.color), c.saturation, 1e-5f);
        EXPECT_NEAR(ColorExtensions::GetBrightness(c.color), c.brightness, 1e-6f);
    }
    EXPECT_FLOAT_EQ(Color32Extensions::GetHue(Color32(0, 255, 0)), 120.0f);
}

TEST(ColorExtensionsTest, EditsKeepTheOtherChannels) {
    const Color c(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_EQ(ColorExtensions::SetOpacity(c, 1.5f), Color(0.2f, 0.4f, 0.6f, 1.5f)) << "no clamping";
    EXPECT_EQ(ColorExtensions::SetR(c, 1.0f), Color(1.0f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(ColorExtensions::Shift(c, 0.5f), Color(0.7f, 0.9f, 1.0f, 0.8f));
    EXPECT_EQ(ColorExtensions::Shift(c, -0.3f), Color(0.0f, 0.1f, 0.3f, 0.8f));
    EXPECT_EQ(Color32Extensions::Shift(Color32(10, 200, 250, 7), 10), Color32(20, 210, 255, 7));
    EXPECT_EQ(Color32Extensions::SetOpacity(Color32(1, 2, 3, 4), 9), Color32(1, 2, 3, 9));
}

// The two forms order alpha differently: the hex text ends with it, while the packed number holds
// it in the highest byte, 0x44 here. A float 0.5 becomes 127.5 and is rounded up to 0x80.
TEST(ColorExtensionsTest, HexAndPackedForms) {
    EXPECT_EQ(Color32Extensions::ToHex(Color32(255, 0, 128, 255)), "#FF0080FF");
    EXPECT_EQ(ColorExtensions::ToHex(Color(1.0f, 0.0f, 0.5f, 0.0f)), "#FF008000");
    EXPECT_EQ(Color32Extensions::ToUInt(Color32(0x11, 0x22, 0x33, 0x44)), 0x44112233u);
    EXPECT_EQ(Color32Extensions::ToColor32(0x44112233u), Color32(0x11, 0x22, 0x33, 0x44));
}

// Both generators start from the same seed, so each comparison uses up one draw, and the lines
// must stay in the order red, green, blue. Alpha takes no draw; otherwise the byte colour that
// follows would be out of step.
TEST(ColorExtensionsTest, RandomColoursDrawRedGreenBlueInOrderFromTheSharedGenerator) {
    FrameworkHelp::SetRandom(std::make_unique<platform::RandomGenerator>(7));
    platform::RandomGenerator expected(7);
    const Color c = ColorExtensions::Random();
    EXPECT_FLOAT_EQ(c.r, static_cast<float>(expected.NextDouble()));
    EXPECT_FLOAT_EQ(c.g, static_cast<float>(expected.NextDouble()));
    EXPECT_FLOAT_EQ(c.b, static_cast<float>(expected.NextDouble()));
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    const Color32 c32 = Color32Extensions::Random();
    EXPECT_EQ(c32.r, expected.Next(256));
    EXPECT_EQ(c32.g, expected.Next(256));
    EXPECT_EQ(c32.b, expected.Next(256));
    EXPECT_EQ(c32.a, 255);
    FrameworkHelp::SetRandom(nullptr);
}

// Values beyond the scale are held at its ends: 480 becomes 240 and -5 becomes 0.
TEST(HSLColorTest, ScaleRangeAndConversions) {
    HSLColor hsl;
    EXPECT_FLOAT_EQ(hsl.Hue(), 240.0f);
    hsl.SetHue(480.0f);
    EXPECT_FLOAT_EQ(hsl.Hue(), 240.0f);
    hsl.SetHue(-5.0f);
    EXPECT_FLOAT_EQ(hsl.Hue(), 0.0f);

    const Color32 source(200, 100, 50);
    // The three ways of making a colour from the same bytes must agree exactly, so they are
    // compared without tolerance.
    const HSLColor made(source);
    const HSLColor converted = HSLColor::FromColor32(source);
    EXPECT_EQ(made.Hue(), converted.Hue());
    EXPECT_EQ(made.Saturation(), converted.Saturation());
    EXPECT_EQ(made.Luminosity(), converted.Luminosity());
    EXPECT_EQ(HSLColor(200, 100, 50).Hue(), made.Hue());

    const HSLColor red(Color(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(red.ToColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(red.ToString(), "H: 0 S: 240 L: 120");
    // Hue 80 of 240 is a third of the circle, 120 degrees, which is pure green.
    EXPECT_EQ(HSLColor(80.0f, 240.0f, 120.0f).ToColor32(), Color32(0, 255, 0, 255));
    EXPECT_EQ(HSLColor(0.0f, 0.0f, 0.0f).ToColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
    // With no saturation only luminosity counts: 60 / 240 = 0.25 in each channel.
    EXPECT_EQ(HSLColor(0.0f, 0.0f, 60.0f).ToColor(), Color(0.25f, 0.25f, 0.25f, 1.0f));

    // The 40 degrees become 40 / 360 * 240 = 26.67, the saturation 0.6 becomes 144 and the
    // luminosity 0.5 becomes 120. The text is rounded, the stored values are not, so the way back
    // meets the source closely.
    const HSLColor orange(Color(0.8f, 0.6f, 0.2f));
    EXPECT_EQ(orange.ToString(), "H: 26.67 S: 144 L: 120");
    EXPECT_EQ(orange.ToRGBString(), "R: 0.8 G: 0.6 B: 0.2");
    const Color back = orange.ToColor();
    EXPECT_NEAR(back.r, 0.8f, 1e-5f);
    EXPECT_NEAR(back.g, 0.6f, 1e-5f);
    EXPECT_NEAR(back.b, 0.2f, 1e-5f);
}

}  // namespace
}  // namespace Ostra
