/*
 * Converts between RGB and HSL, holding hue, saturation and luminosity as fractions of 1. RGB
 * input of either kind ends in FromColor(), which takes its measures from ColorExtensions.
 * ToColor() goes back by sampling one curve at three hues a third of a circle apart, and the byte
 * and RGB text forms build on it. Alpha is not kept, so the resulting colours are opaque.
 */
#include "framework/core/HSLColor.hpp"

#include "framework/core/ColorExtensions.hpp"

#include <cmath>
#include <cstdint>
#include <string>

namespace Ostra {

namespace {

// The custom number format "#0.##": at least one integer digit, up to two decimals rounded
// half away from zero, no trailing zeros.
std::string TwoDecimals(float value) {
    const double rounded = std::round(static_cast<double>(value) * 100.0);
    const auto hundredths = static_cast<std::int64_t>(std::fabs(rounded));
    // The sign comes from the rounded value: -0.001 gives "0", while -0.5 keeps its minus although
    // its whole part is 0.
    std::string text = rounded < 0.0 ? "-" : "";
    text += std::to_string(hundredths / 100);
    const std::int64_t fraction = hundredths % 100;
    if (fraction != 0) {
        text += '.';
        // The tenths digit is written even when it is 0, the hundredths digit only when it is not:
        // 5 gives ".05" and 50 gives ".5".
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) {
            text += static_cast<char>('0' + fraction % 10);
        }
    }
    return text;
}

// One step is enough, since a hue in 0..1 moved by a third stays within -1/3..4/3.
float MoveIntoRange(float t3) {
    if (t3 < 0.0f) {
        return t3 + 1.0f;
    }
    return t3 > 1.0f ? t3 - 1.0f : t3;
}

// One channel's curve over the hue circle: it climbs from t1 to t2 in the first sixth, holds t2 up
// to one half, falls back to t1 by two thirds and stays there.
float GetColorComponent(float t1, float t2, float t3) {
    t3 = MoveIntoRange(t3);
    if (t3 < 1.0f / 6.0f) {
        return t1 + (t2 - t1) * 6.0f * t3;
    }
    if (t3 < 0.5f) {
        return t2;
    }
    if (t3 < 2.0f / 3.0f) {
        return t1 + (t2 - t1) * (2.0f / 3.0f - t3) * 6.0f;
    }
    return t1;
}

}  // namespace

HSLColor::HSLColor(platform::Color color) {
    SetRGB(color.r, color.g, color.b);
}

HSLColor::HSLColor(platform::Color32 color) {
    SetRGB(int{color.r}, int{color.g}, int{color.b});
}

// Argument types choose the meaning: three ints are red, green and blue in 0..255, three floats
// are hue, saturation and luminosity in units of _scale.
HSLColor::HSLColor(int red, int green, int blue) {
    SetRGB(red, green, blue);
}

HSLColor::HSLColor(float hue, float saturation, float luminosity)
    : _hue(CheckRange(hue / _scale)),
      _saturation(CheckRange(saturation / _scale)),
      _luminosity(CheckRange(luminosity / _scale)) {}

HSLColor HSLColor::FromColor(platform::Color color) {
    HSLColor hsl;
    hsl._hue = ColorExtensions::GetHue(color) / 360.0f;
    hsl._luminosity = ColorExtensions::GetBrightness(color);
    hsl._saturation = ColorExtensions::GetSaturation(color);
    return hsl;
}

HSLColor HSLColor::FromColor32(platform::Color32 color) {
    // The 8-bit measures are those of the float colour (Color32Extensions).
    return FromColor(color.ToColor());
}

void HSLColor::SetRGB(float red, float green, float blue) {
    const HSLColor converted = FromColor(platform::Color(red, green, blue, 1.0f));
    _hue = converted._hue;
    _saturation = converted._saturation;
    _luminosity = converted._luminosity;
}

void HSLColor::SetRGB(int red, int green, int blue) {
    SetRGB(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f);
}

platform::Color HSLColor::ToColor() const {
    if (_luminosity == 0.0f) {
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
    // Without saturation the hue has no effect, so the result is a grey.
    if (_saturation == 0.0f) {
        return {_luminosity, _luminosity, _luminosity, 1.0f};
    }
    // t2 is the highest channel and t1 the lowest, with the luminosity half way between. Hue 0,
    // saturation 0.5 and luminosity 0.4 give t2 = 0.6 and t1 = 0.2, so red is 0.6 and the others
    // 0.2.
    const float t2 =
        _luminosity < 0.5f ? _luminosity * (1.0f + _saturation) : _luminosity + _saturation - _luminosity * _saturation;
    const float t1 = 2.0f * _luminosity - t2;
    return {GetColorComponent(t1, t2, _hue + 1.0f / 3.0f), GetColorComponent(t1, t2, _hue),
            GetColorComponent(t1, t2, _hue - 1.0f / 3.0f), 1.0f};
}

platform::Color32 HSLColor::ToColor32() const {
    const platform::Color c = ToColor();
    // The cast drops the fraction: 0.5 becomes 127, not 128.
    return {static_cast<std::uint8_t>(c.r * 255.0f), static_cast<std::uint8_t>(c.g * 255.0f),
            static_cast<std::uint8_t>(c.b * 255.0f), 255};
}

std::string HSLColor::ToString() const {
    return "H: " + TwoDecimals(Hue()) + " S: " + TwoDecimals(Saturation()) + " L: " + TwoDecimals(Luminosity());
}

std::string HSLColor::ToRGBString() const {
    // Channels are printed as fractions of 1, not as bytes: full red gives "R: 1 G: 0 B: 0".
    const platform::Color c = ToColor();
    return "R: " + TwoDecimals(c.r) + " G: " + TwoDecimals(c.g) + " B: " + TwoDecimals(c.b);
}

}  // namespace Ostra
