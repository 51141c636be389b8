#pragma once

#include "platform/engine/Vector3.hpp"

namespace platform {
class Camera;
}

namespace Alpha::Help {

// Shakes the camera's object in local coordinates: a move by o1 and back, then by o2 and
// back, 0.1 s each, the whole under an exponential-out ease; it ends where it started,
// 0.4 s later. The offsets come from GetRandomShakeOffset, o1 first.
void Shake(platform::Camera& camera);

// (±a, ±b, 0) with a and b whole numbers in [10, 19], from four draws of the shared
// generator in this order: the sign of x (positive when above 0.5), the sign of y, a, b.
platform::Vector3 GetRandomShakeOffset();

}  // namespace Alpha::Help
