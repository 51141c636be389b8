#pragma once

#include "game/root/tween/ITarget.hpp"
#include "game/root/tween/tween_masks.hpp"

// The vector properties the position, rotation and scale tweens drive, read and written in
// a tween's space (scale is always relative to the parent).
namespace Tween {

struct PositionProperty {
    static platform::Vector3 Get(const ITarget& target, Space space) {
        return space == Space::Self ? target.LocalPosition() : target.Position();
    }
    static void Set(ITarget& target, Space space, platform::Vector3 value) {
        if (space == Space::Self) {
            target.SetLocalPosition(value);
        } else {
            target.SetPosition(value);
        }
    }
};

struct RotationProperty {
    static platform::Vector3 Get(const ITarget& target, Space space) {
        return space == Space::Self ? target.LocalRotation() : target.Rotation();
    }
    static void Set(ITarget& target, Space space, platform::Vector3 value) {
        if (space == Space::Self) {
            target.SetLocalRotation(value);
        } else {
            target.SetRotation(value);
        }
    }
};

struct ScaleProperty {
    static platform::Vector3 Get(const ITarget& target, Space) { return target.Scale(); }
    static void Set(ITarget& target, Space, platform::Vector3 value) { target.SetScale(value); }
};

}  // namespace Tween
