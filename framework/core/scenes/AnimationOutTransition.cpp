/*
 * Drives a scene's closing animation as a small state machine on top of the base step. It waits in
 * Loading for a root, starts the clip, and then watches the root's IsHided flag until it is set.
 */
#include "framework/core/scenes/AnimationOutTransition.hpp"

#include "framework/core/scenes/RootObject.hpp"
#include "framework/core/scenes/root_animation.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"

namespace Ostra {

AnimationOutTransition::AnimationOutTransition(platform::Scene& scene, std::string clipName,
                                               SceneLoadedHandler onCompleted, const std::string& sfx,
                                               bool disableTouch)
    : SceneTransition(scene, std::move(onCompleted), sfx, disableTouch), _clipName(std::move(clipName)) {}

void AnimationOutTransition::Step() {
    SceneTransition::Step();
    RootObject* root = Root();
    if (State == TransitionState::Loading) {
        if (root == nullptr) {
            return;
        }
        // An empty clip name skips the playback but still enters Animation, so something else must
        // then mark the root hidden.
        if (!_clipName.empty() && !PlayOnRoot(root, _clipName)) {
            // The system's own message, typo included.
            platform::Log::Error("Doalog (" + root->Object().Name() +
                                 "): Animator not found, but required for transition!");
            State = TransitionState::Finished;
            return;
        }
        State = TransitionState::Animation;
        // Clears a flag left from an earlier hide; otherwise the next step would finish before the
        // clip had run.
        root->IsHided = false;
    } else if (State == TransitionState::Animation && root != nullptr && root->IsHided) {
        State = TransitionState::Finished;
    }
}

}  // namespace Ostra
