#pragma once

#include "framework/core/scenes/SceneTransition.hpp"

namespace Ostra {

// Finishes as soon as its scene is loaded (or, bound to a loaded scene, at its first step
// after the skipped one).
class ImmediateSceneTransition : public SceneTransition {
public:
    using SceneTransition::SceneTransition;

    void Step() override;
};

}  // namespace Ostra
