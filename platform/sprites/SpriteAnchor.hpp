#pragma once

#include "platform/engine/Vector2.hpp"

namespace platform {

// Where a sized sprite (sliced, tiled) sits on its object's origin.
enum class SpriteAnchor {
    LowerLeft,
    LowerCenter,
    LowerRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    UpperLeft,
    UpperCenter,
    UpperRight,
};

// The anchor as fractions of the size from the lower left ((0.5, 0.5) for MiddleCenter).
inline Vector2 AnchorFraction(SpriteAnchor anchor) {
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace platform
