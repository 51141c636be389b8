#pragma once

#include "platform/engine/Color.hpp"

#include <string>

namespace Ostra {

// Measures and edits of a float colour; every edit answers a new colour. Hue, saturation
// and brightness are those of the HSL model over r, g and b (alpha plays no part).
struct ColorExtensions {
    using Color = platform::Color;

    // (max + min) / 2 of r, g and b.
    static float GetBrightness(Color c);
    // Degrees in [0, 360); 0 for greys (channels within 0.000001 of each other).
    static float GetHue(Color c);
    // 0 for greys; else the span over (max + min), or over (2 - max - min) above mid
    // brightness.
    static float GetSaturation(Color c);

    // r, g and b drawn in that order from FrameworkHelp::Random(), opaque.
    static Color Random();
    // r, g and b moved by `shift` and clamped to 0..1; alpha kept.
    static Color Shift(Color c, float shift);
    // "#RRGGBBAA" of the 8-bit colour.
    static std::string ToHex(Color c);

    static Color SetR(Color c, float r) { return {r, c.g, c.b, c.a}; }
    static Color SetG(Color c, float g) { return {c.r, g, c.b, c.a}; }
    static Color SetB(Color c, float b) { return {c.r, c.g, b, c.a}; }
    // The alpha replaced as given, without clamping; the screens fade with it.
    static Color SetOpacity(Color c, float a) { return {c.r, c.g, c.b, a}; }
};

}  // namespace Ostra
