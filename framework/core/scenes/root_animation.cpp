/*
 * Finds a root object's animator on first need and starts clips on it.
 */
#include "framework/core/scenes/root_animation.hpp"

#include "framework/core/scenes/RootObject.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Ostra {

platform::Animator* RootAnimator(RootObject& root) {
    // A lookup that finds nothing leaves the handle empty, so the next call searches again.
    if (!root.Animator) {
        root.Animator = root.Object().GetComponent<platform::Animator>();
    }
    return root.Animator.Get();
}

bool PlayOnRoot(RootObject* root, const std::string& clip) {
    platform::Animator* animator = root != nullptr ? RootAnimator(*root) : nullptr;
    if (animator == nullptr) {
        return false;
    }
    animator->Play(clip);
    return true;
}

}  // namespace Ostra
