/*
 * Overlaps a main screen's out clip with the loading of a temporary screen. The out clip starts at
 * the first step, whether or not the new scene has arrived; once the new root exists, its in clip
 * is started but held at speed 0. IsHided on the two roots then serves as the signal: first the
 * main screen's, then the new one's.
 */
#include "framework/core/scenes/TemporaryInTransition.hpp"

#include "framework/core/scenes/SceneScreen.hpp"
#include "framework/core/scenes/root_animation.hpp"
#include "platform/animation/Animator.hpp"

namespace Ostra {

TemporaryInTransition::TemporaryInTransition(std::string sceneName, SceneScreen* mainScene, std::string clipOutName,
                                             std::string clipInName, std::any data, SceneLoadedHandler onCompleted,
                                             const std::string& sfx, bool disableTouch)
    : SceneTransition(std::move(sceneName), std::move(data), std::move(onCompleted), sfx, disableTouch),
      _mainScene(mainScene),
      _clipInName(std::move(clipInName)),
      _clipOutName(std::move(clipOutName)) {}

void TemporaryInTransition::Step() {
    SceneTransition::Step();
    RootObject* root = Root();
    SceneScreen* main = _mainScene.Get();
    if (State == TransitionState::Loading) {
        if (!_mainOutPlayed) {
            _mainOutPlayed = true;
            PlayOnRoot(main, _clipOutName);
            // Stays set while the main screen has yet to report itself hidden.
            _flag = true;
        }
        if (root != nullptr) {
            State = TransitionState::Animation;
            if (PlayOnRoot(root, _clipInName)) {
                RootAnimator(*root)->SetSpeed(0.0f);
            }
        }
    } else if (State == TransitionState::Animation) {
        if (_flag && main != nullptr && main->IsHided) {
            _flag = false;
            if (root != nullptr) {
                if (platform::Animator* animator = RootAnimator(*root)) {
                    animator->SetSpeed(1.0f);
                }
                // The new root's flag is false by default; without this the test below would
                // finish the transition in this same call, before the in clip has run.
                root->SetHidedTrue();
            }
        }
        if (!_flag && root != nullptr && !root->IsHided) {
            State = TransitionState::Finished;
        }
    }
}

}  // namespace Ostra
