/*
 * Builds component masks from change values and applies a tween's progress to just the masked
 * components.
 */
#include "game/root/tween/tween_masks.hpp"

namespace Tween {

// The bits must match the Axes values. For example (0, 2, -1) gives 2 | 4 = 6, Y and Z together,
// which is valid although no enumerator has that name.
Axes AxesFromNonZero(platform::Vector3 values) {
    return static_cast<Axes>((values.x != 0.0f ? 1 : 0) | (values.y != 0.0f ? 2 : 0) | (values.z != 0.0f ? 4 : 0));
}

ColorChannels ChannelsFromNonZero(platform::Color values) {
    return static_cast<ColorChannels>((values.r != 0.0f ? 1 : 0) | (values.g != 0.0f ? 2 : 0) |
                                      (values.b != 0.0f ? 4 : 0) | (values.a != 0.0f ? 8 : 0));
}

// Computes from start, not from current, so steps don't add up: start 10, delta 4 and f 0.5 give
// 12 however often it is called. Unmasked components return as they came in.
platform::Vector3 Masked(platform::Vector3 current, platform::Vector3 start, platform::Vector3 delta, float f,
                         Axes axes) {
    if (Has(axes, Axes::X)) {
        current.x = start.x + delta.x * f;
    }
    if (Has(axes, Axes::Y)) {
        current.y = start.y + delta.y * f;
    }
    if (Has(axes, Axes::Z)) {
        current.z = start.z + delta.z * f;
    }
    return current;
}

platform::Color Masked(platform::Color current, platform::Color start, platform::Color delta, float f,
                       ColorChannels channels) {
    if (Has(channels, ColorChannels::R)) {
        current.r = start.r + delta.r * f;
    }
    if (Has(channels, ColorChannels::G)) {
        current.g = start.g + delta.g * f;
    }
    if (Has(channels, ColorChannels::B)) {
        current.b = start.b + delta.b * f;
    }
    if (Has(channels, ColorChannels::A)) {
        current.a = start.a + delta.a * f;
    }
    return current;
}

}  // namespace Tween
