#pragma once

#include "framework/core/scenes/SceneTransition.hpp"

namespace Ostra {

// Plays the root's out clip on a loaded scene; finishes when the clip reports the root
// hidden (SetHidedTrue).
class AnimationOutTransition : public SceneTransition {
public:
    AnimationOutTransition() = default;
    AnimationOutTransition(platform::Scene& scene, std::string clipName, SceneLoadedHandler onCompleted = {},
                           const std::string& sfx = {}, bool disableTouch = true);

    void Step() override;

private:
    std::string _clipName = "AnimationOut";
};

}  // namespace Ostra
