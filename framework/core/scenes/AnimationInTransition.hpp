#pragma once

#include "framework/core/scenes/SceneTransition.hpp"

namespace Ostra {

// Loads a scene and plays its root's in clip; finishes when the clip reports the root shown
// (SetHidedFalse). An empty clip name leaves the transition waiting for that report.
class AnimationInTransition : public SceneTransition {
public:
    AnimationInTransition() = default;
    AnimationInTransition(std::string sceneName, std::any data, std::string clipName,
                          SceneLoadedHandler onCompleted = {}, const std::string& sfx = {}, bool disableTouch = true);

    void Step() override;

private:
    std::string _clipName = "AnimationIn";
};

}  // namespace Ostra
