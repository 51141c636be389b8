/*
 * Drives a scene's entry animation as a small state machine advanced by repeated calls to Step.
 * Once the root exists, it is marked hidden and the clip is started; a later Step finishes the
 * transition when that mark has been cleared.
 */
#include "framework/core/scenes/AnimationInTransition.hpp"

#include "framework/core/scenes/RootObject.hpp"
#include "framework/core/scenes/root_animation.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"

namespace Ostra {

AnimationInTransition::AnimationInTransition(std::string sceneName, std::any data, std::string clipName,
                                             SceneLoadedHandler onCompleted, const std::string& sfx,
                                             bool disableTouch)
    : SceneTransition(std::move(sceneName), std::move(data), std::move(onCompleted), sfx, disableTouch),
      _clipName(std::move(clipName)) {}

void AnimationInTransition::Step() {
    SceneTransition::Step();
    RootObject* root = Root();
    if (State == TransitionState::Loading) {
        // No root yet: the state stays Loading and the next Step tries again.
        if (root == nullptr) {
            return;
        }
        State = TransitionState::Animation;
        // Set before the clip starts, since the finish check below waits for this flag to turn
        // false.
        root->IsHided = true;
        if (_clipName.empty()) {
            return;
        }
        if (!PlayOnRoot(root, _clipName)) {
            platform::Log::Error("Scene (" + root->Object().Name() +
                                 "): Animator not found, but required for transition!");
            // With no clip playing, nothing from it would clear the flag, so the transition ends
            // at once instead of waiting.
            State = TransitionState::Finished;
        }
    } else if (State == TransitionState::Animation && root != nullptr && !root->IsHided) {
        State = TransitionState::Finished;
    }
}

}  // namespace Ostra
