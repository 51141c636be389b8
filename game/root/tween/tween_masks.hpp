#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"

// The masks and modes of the property tweens. A mask built "from non-zero values" sets an
// axis (a channel) only where the given change is not 0, so the tween leaves the other
// components to whatever else drives them.
namespace Tween {

enum class Axes : int { None = 0, X = 1, Y = 2, Z = 4, XY = 3, All = 7 };
enum class ColorChannels : int { None = 0, R = 1, G = 2, B = 4, A = 8, RGB = 7, RGBA = 15 };
enum class RotationDirection { Clockwise = 0, Counterclockwise = 1, ShortestArc = 2 };
// Self: relative to the parent node (LocalPosition, LocalRotation); World: world values.
enum class Space { Self, World };

constexpr bool Has(Axes axes, Axes axis) {
    return (static_cast<int>(axes) & static_cast<int>(axis)) != 0;
}
constexpr bool Has(ColorChannels channels, ColorChannels channel) {
    return (static_cast<int>(channels) & static_cast<int>(channel)) != 0;
}

Axes AxesFromNonZero(platform::Vector3 values);
ColorChannels ChannelsFromNonZero(platform::Color values);

// `current` with the masked components replaced by start + delta * f.
platform::Vector3 Masked(platform::Vector3 current, platform::Vector3 start, platform::Vector3 delta, float f, Axes axes);
platform::Color Masked(platform::Color current, platform::Color start, platform::Color delta, float f,
                       ColorChannels channels);

}  // namespace Tween
