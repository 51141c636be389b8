#pragma once

#include "platform/engine/Vector3.hpp"

namespace platform {
class SceneObject;
}

namespace Alpha {

// The celebration burst "Particles/Confetti" at a world position, it and its children on
// `layer`; null (logged) when the effect is not there.
platform::SceneObject* CreateConfetti(platform::Vector3 position, int layer);

}  // namespace Alpha
