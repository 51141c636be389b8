#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

namespace platform {
class SpriteCamera;
}

namespace Alpha::Help {

// The screen metrics every screen is laid out with, in world units of the root
// controller's 2D camera: its native (design) resolution and its screen extents, the
// visible rectangle, wider or taller than the design with the screen's aspect. They are
// read from the camera once, at the first read of any of them, and from then on the
// camera's extents are locked (SpriteCamera::LockExtents): a later resize scales the
// picture instead of moving what was laid out. Main thread only. Reading them before the
// root controller and its 2D camera exist raises InvalidOperationError.

// The root controller's 2D camera, looked up again once the kept one is destroyed; null
// when there is none.
platform::SpriteCamera* Camera();

// (native width, native height, 0) in pixels.
platform::Vector3 ScreenSize();
// Half the native resolution, each half in whole numbers.
platform::Vector3 ScreenCenter();
// (right edge, top edge, 0) and (left edge, bottom edge, 0) of the screen extents.
platform::Vector3 TargetScreenMax();
platform::Vector3 TargetScreenZero();
// TargetScreenMax - TargetScreenZero: the visible width and height.
platform::Vector3 TargetScreenSize();
// ScreenCenter - (TargetScreenZero.x, 0, 0).
platform::Vector3 TargetScreenCenter();
// (TargetScreenSize - ScreenSize) / 2.
platform::Vector3 ScreenZeroPoint();
// TargetScreenSize / ScreenSize on x and y; z 0.
platform::Vector3 TargetScreenScale();

// The smallest touch area: buttons' colliders are at least this large on each axis.
inline constexpr platform::Vector2 TouchAreaMinSize{90.0f, 90.0f};

// How far the top panel moves down (-40) and the bottom one up (20) on a screen with a
// display notch; 0 without one. Asked at each read.
float DisplayNotchTopOffset();
float DisplayNotchBottomOffset();

// Forgets the metrics and the kept camera, for tests and a new engine run.
void ResetMetrics();

}  // namespace Alpha::Help
