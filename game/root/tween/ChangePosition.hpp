/*
 * Creates position tweens and returns them as shared TweenInterval pointers. The float and axis
 * forms pack their numbers into a vector and call the vector form of By or To, which constructs
 * the tween. Nothing moves until the tween is started on a target.
 */
#pragma once

#include "game/root/tween/VectorBy.hpp"

#include <memory>

namespace Tween {

// Short names for the common position tweens, ready for an ease or a composite. The
// single-axis By forms leave the other components 0 (so outside the mask); the single-axis
// To forms mask that axis alone.
struct ChangePosition {
    using Ptr = std::shared_ptr<TweenInterval>;
    using V = platform::Vector3;

    static Ptr By(V delta, float duration, Space space = Space::Self) {
        return std::make_shared<PositionBy>(delta, duration, space);
    }
    // The braces build a vector, so this calls the three-parameter overload above and not itself.
    static Ptr By(float dx, float dy, float dz, float duration, Space space = Space::Self) {
        return By({dx, dy, dz}, duration, space);
    }
    // The space is handed on unchanged, so the same delta can be taken in either space the caller
    // picks.
    static Ptr ByX(float dx, float duration, Space space = Space::Self) { return By({dx, 0, 0}, duration, space); }
    static Ptr ByY(float dy, float duration, Space space = Space::Self) { return By({0, dy, 0}, duration, space); }
    static Ptr ByZ(float dz, float duration, Space space = Space::Self) { return By({0, 0, dz}, duration, space); }
    static Ptr ByXY(float dx, float dy, float duration, Space space = Space::Self) {
        return By({dx, dy, 0}, duration, space);
    }
    // By default all three axes are driven to the given position; a narrower mask limits which of
    // them the tween changes.
    static Ptr To(V position, float duration, Space space = Space::Self, Axes axes = Axes::All) {
        return std::make_shared<PositionTo>(position, duration, space, axes);
    }
    static Ptr To(float x, float y, float z, float duration, Space space = Space::Self, Axes axes = Axes::All) {
        return To({x, y, z}, duration, space, axes);
    }
    // The zeros only fill the vector. ToX(5, 1) leaves y and z alone because of Axes::X; with
    // Axes::All the same vector would send both to 0.
    static Ptr ToX(float x, float duration, Space space = Space::Self) { return To({x, 0, 0}, duration, space, Axes::X); }
    static Ptr ToY(float y, float duration, Space space = Space::Self) { return To({0, y, 0}, duration, space, Axes::Y); }
    static Ptr ToZ(float z, float duration, Space space = Space::Self) { return To({0, 0, z}, duration, space, Axes::Z); }
    static Ptr ToXY(float x, float y, float duration, Space space = Space::Self) {
        return To({x, y, 0}, duration, space, Axes::XY);
    }
};

}  // namespace Tween
