/*
 * Computes HSL measures from the largest and smallest of the three colour channels, and makes
 * random, shifted and printed colours. Hue and saturation first set greys aside, since their
 * formulas divide by values that can be zero for a grey. Text goes through the 8-bit colour, so it
 * carries that colour's precision.
 */
#include "framework/core/ColorExtensions.hpp"

#include "framework/core/Color32Extensions.hpp"
#include "framework/core/FrameworkHelp.hpp"
#include "framework/core/NumericExtensions.hpp"
#include "platform/engine/Color32.hpp"

#include <algorithm>
#include <cmath>

namespace Ostra {

namespace {

constexpr float kTolerance = 0.000001f;

float MaxOf(platform::Color c) {
    return std::max({c.r, c.g, c.b});
}

float MinOf(platform::Color c) {
    return std::min({c.r, c.g, c.b});
}

bool Near(float a, float b) {
    return std::fabs(a - b) < kTolerance;
}

}  // namespace

float ColorExtensions::GetBrightness(Color c) {
    return (MaxOf(c) + MinOf(c)) / 2.0f;
}

float ColorExtensions::GetHue(Color c) {
    // Past this test the channels differ by at least the tolerance, so delta below is not zero.
    if (Near(c.r, c.g) && Near(c.g, c.b)) {
        return 0.0f;
    }
    const float max = MaxOf(c);
    const float delta = max - MinOf(c);
    float hue = 0.0f;
    // The largest channel picks the base, 0 for red, 2 for green and 4 for blue, in steps of 60
    // degrees; on a tie the earlier test wins. Pure blue gives 0 / 1 + 4, hence 240.
    if (Near(c.r, max)) {
        hue = (c.g - c.b) / delta;
    } else if (Near(c.g, max)) {
        hue = (c.b - c.r) / delta + 2.0f;
    } else if (Near(c.b, max)) {
        hue = (c.r - c.g) / delta + 4.0f;
    }
    hue *= 60.0f;
    // Red with more blue than green comes out negative: (1, 0, 0.5) gives -0.5, then -30, and is
    // turned to 330.
    return hue < 0.0f ? hue + 360.0f : hue;
}

float ColorExtensions::GetSaturation(Color c) {
    const float max = MaxOf(c);
    const float min = MinOf(c);
    if (std::fabs(max - min) < kTolerance) {
        return 0.0f;
    }
    // For (1, 0.5, 0.5) the brightness is 0.75, so the lower formula gives 0.5 / 0.5 = 1.
    if ((max + min) / 2.0f <= 0.5f) {
        return (max - min) / (max + min);
    }
    return (max - min) / (2.0f - max - min);
}

platform::Color ColorExtensions::Random() {
    platform::RandomGenerator& random = FrameworkHelp::Random();
    const auto r = static_cast<float>(random.NextDouble());
    const auto g = static_cast<float>(random.NextDouble());
    const auto b = static_cast<float>(random.NextDouble());
    return {r, g, b, 1.0f};
}

platform::Color ColorExtensions::Shift(Color c, float shift) {
    // Each channel is clamped by itself, so the differences between them can shrink: 0.9 and 0.5
    // shifted by 0.2 give 1 and 0.7.
    return {NumericExtensions::Clamp(c.r + shift, 0.0f, 1.0f), NumericExtensions::Clamp(c.g + shift, 0.0f, 1.0f),
            NumericExtensions::Clamp(c.b + shift, 0.0f, 1.0f), c.a};
}

std::string ColorExtensions::ToHex(Color c) {
    return Color32Extensions::ToHex(platform::Color32::FromColor(c));
}

}  // namespace Ostra
