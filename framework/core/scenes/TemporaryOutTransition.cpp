/*
 * Hands the display back from a temporary screen to its main screen, one clip after the other.
 * Loading lasts until the temporary root is hidden, Animation until the main one is shown. The
 * flag is set with the first clip and cleared with the second, so neither is restarted on later
 * steps.
 */
#include "framework/core/scenes/TemporaryOutTransition.hpp"

#include "framework/core/scenes/SceneScreen.hpp"
#include "framework/core/scenes/root_animation.hpp"

namespace Ostra {

TemporaryOutTransition::TemporaryOutTransition(platform::Scene& scene, SceneScreen* mainScene, std::string clipInName,
                                               std::string clipOutName, SceneLoadedHandler onCompleted,
                                               const std::string& sfx, bool disableTouch)
    : SceneTransition(scene, std::move(onCompleted), sfx, disableTouch),
      _mainScene(mainScene),
      _clipInName(std::move(clipInName)),
      _clipOutName(std::move(clipOutName)) {}

void TemporaryOutTransition::Step() {
    SceneTransition::Step();
    RootObject* root = Root();
    SceneScreen* main = _mainScene.Get();
    if (State == TransitionState::Loading) {
        if (root == nullptr) {
            return;
        }
        if (!_flag && !root->IsHided) {
            _flag = true;
            if (main != nullptr) {
                // Holds the main screen at hidden, so the Animation state cannot finish until the
                // mark is cleared again.
                main->SetHidedTrue();
            }
            PlayOnRoot(root, _clipOutName);
        }
        if (root->IsHided) {
            State = TransitionState::Animation;
        }
    } else if (State == TransitionState::Animation && main != nullptr) {
        if (_flag && main->IsHided) {
            _flag = false;
            PlayOnRoot(main, _clipInName);
        }
        if (!main->IsHided) {
            State = TransitionState::Finished;
        }
    }
}

}  // namespace Ostra
