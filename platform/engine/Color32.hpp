#pragma once

#include "platform/engine/Color.hpp"

#include <algorithm>
#include <cstdint>

namespace platform {

// An 8-bit RGBA colour, as vertices, pixels and PNG files store it. A float colour becomes
// one by clamping each channel to [0, 1] (NaN reads as 0) and rounding to the nearest of
// the 256 steps.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    static std::uint8_t Channel(float value) {
        return value > 0.0f ? static_cast<std::uint8_t>(std::min(value, 1.0f) * 255.0f + 0.5f) : 0;
    }
    static Color32 FromColor(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend bool operator==(Color32, Color32) = default;
};

}  // namespace platform
