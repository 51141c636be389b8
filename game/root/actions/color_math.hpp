#pragma once

#include "platform/engine/Color.hpp"

// Channel-wise colour steps of the colour actions; values outside [0, 1] are kept, so
// eases that overshoot extrapolate.
namespace Alpha {

constexpr platform::Color ColorDelta(platform::Color end, platform::Color start) {
    return {end.r - start.r, end.g - start.g, end.b - start.b, end.a - start.a};
}

// start + delta * f on all four channels.
constexpr platform::Color ColorAlong(platform::Color start, platform::Color delta, float f) {
    return {start.r + delta.r * f, start.g + delta.g * f, start.b + delta.b * f, start.a + delta.a * f};
}

}  // namespace Alpha
