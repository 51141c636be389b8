#pragma once

#include "platform/engine/Color.hpp"

#include <functional>

namespace platform {
class SceneObject;
}

namespace Alpha {
class ShurikenMesh;
}

namespace Alpha::Help {

// A fog of `color` closing in from the screen's edges over 1.5 s (more from the top and the
// bottom), made under `root` (the gameplay root); callBack when it has closed in. The
// weather effects cover the screen with it.
ShurikenMesh& GenerateMist(platform::SceneObject& root, platform::Color color, std::function<void()> callBack = {});
// Opens the fog out past the screen's edges over 1.5 s and then removes it.
void Dispel(ShurikenMesh& fog);

}  // namespace Alpha::Help
