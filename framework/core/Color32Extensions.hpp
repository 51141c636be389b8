#pragma once

#include "platform/engine/Color32.hpp"

#include <cstdint>
#include <string>

namespace Ostra {

// Measures and edits of an 8-bit colour; every edit answers a new colour.
struct Color32Extensions {
    using Color32 = platform::Color32;

    // r, g and b drawn in that order from FrameworkHelp::Random() in 0..255, opaque.
    static Color32 Random();

    static Color32 SetR(Color32 c, std::uint8_t r) { return {r, c.g, c.b, c.a}; }
    static Color32 SetG(Color32 c, std::uint8_t g) { return {c.r, g, c.b, c.a}; }
    static Color32 SetB(Color32 c, std::uint8_t b) { return {c.r, c.g, b, c.a}; }
    static Color32 SetOpacity(Color32 c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

    // 0xAARRGGBB.
    static std::uint32_t ToUInt(Color32 c) {
        return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    static Color32 ToColor32(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
                static_cast<std::uint8_t>(v >> 24)};
    }

    // The float colour's measures (ColorExtensions).
    static float GetBrightness(Color32 c);
    static float GetHue(Color32 c);
    static float GetSaturation(Color32 c);

    // r, g and b moved up by `shift` and clamped to 255; alpha kept.
    static Color32 Shift(Color32 c, std::uint8_t shift);
    // "#RRGGBBAA", upper-case hexadecimal.
    static std::string ToHex(Color32 c);
};

}  // namespace Ostra
