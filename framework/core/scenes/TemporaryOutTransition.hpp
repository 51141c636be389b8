#pragma once

#include "framework/core/scenes/SceneTransition.hpp"

namespace Ostra {

class SceneScreen;

// Closes a temporary screen over a main screen: the temporary screen plays its out clip;
// once it reports itself hidden and the main screen is marked hidden, the main screen plays
// its in clip; the transition finishes when the main screen reports itself shown.
class TemporaryOutTransition : public SceneTransition {
public:
    TemporaryOutTransition() = default;
    TemporaryOutTransition(platform::Scene& scene, SceneScreen* mainScene, std::string clipInName,
                           std::string clipOutName, SceneLoadedHandler onCompleted = {}, const std::string& sfx = {},
                           bool disableTouch = true);

    void Step() override;

private:
    platform::WeakHandle<SceneScreen> _mainScene;
    std::string _clipInName = "AnimationIn";
    std::string _clipOutName = "AnimationOut";
    bool _flag = false;
};

}  // namespace Ostra
