/*
 * Creates scale tweens and returns them as shared TweenInterval pointers, with the float and axis
 * forms going through the vector forms of By and To.
 */
#pragma once

#include "game/root/tween/VectorBy.hpp"

#include <memory>

namespace Tween {

// Short names for the common scale tweens (relative to the parent; no space).
struct ChangeScale {
    using Ptr = std::shared_ptr<TweenInterval>;
    using V = platform::Vector3;

    static Ptr By(V delta, float duration) { return std::make_shared<ScaleBy>(delta, duration); }
    static Ptr By(float dx, float dy, float dz, float duration) { return By({dx, dy, dz}, duration); }
    static Ptr ByX(float dx, float duration) { return By({dx, 0, 0}, duration); }
    static Ptr ByY(float dy, float duration) { return By({0, dy, 0}, duration); }
    static Ptr ByZ(float dz, float duration) { return By({0, 0, dz}, duration); }
    static Ptr ByXY(float dx, float dy, float duration) { return By({dx, dy, 0}, duration); }
    static Ptr To(V scale, float duration, Axes axes = Axes::All) {
        // ScaleTo takes a space ahead of the axes, so a fixed Space::Self is passed and callers of
        // these helpers never choose one.
        return std::make_shared<ScaleTo>(scale, duration, Space::Self, axes);
    }
    static Ptr To(float x, float y, float z, float duration, Axes axes = Axes::All) {
        return To({x, y, z}, duration, axes);
    }
    // The mask matters more here than the zeros: without Axes::X they would be end values and
    // flatten the object on y and z.
    static Ptr ToX(float x, float duration) { return To({x, 0, 0}, duration, Axes::X); }
    static Ptr ToY(float y, float duration) { return To({0, y, 0}, duration, Axes::Y); }
    static Ptr ToZ(float z, float duration) { return To({0, 0, z}, duration, Axes::Z); }
    static Ptr ToXY(float x, float y, float duration) { return To({x, y, 0}, duration, Axes::XY); }
};

}  // namespace Tween
