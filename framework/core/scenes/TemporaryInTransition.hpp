#pragma once

#include "framework/core/scenes/SceneTransition.hpp"

namespace Ostra {

class SceneScreen;

// Opens a temporary screen over a main screen that stays loaded beneath: the main screen
// plays its out clip first; the temporary screen's in clip waits, frozen, until the main
// screen reports itself hidden, then runs; the transition finishes when the temporary
// screen reports itself shown.
class TemporaryInTransition : public SceneTransition {
public:
    TemporaryInTransition() = default;
    TemporaryInTransition(std::string sceneName, SceneScreen* mainScene, std::string clipOutName,
                          std::string clipInName, std::any data = {}, SceneLoadedHandler onCompleted = {},
                          const std::string& sfx = {}, bool disableTouch = true);

    void Step() override;

private:
    platform::WeakHandle<SceneScreen> _mainScene;
    std::string _clipInName = "AnimationIn";
    std::string _clipOutName = "AnimationOut";
    bool _flag = false;
    bool _mainOutPlayed = false;
};

}  // namespace Ostra
