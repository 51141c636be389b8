/*
 * Starts a clip on the first update and, from the second on, destroys the object as soon as the
 * clip is not playing.
 */
#include "ui/effects/CardReflect.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/sprites/SpriteAnimator.hpp"

namespace Alpha {

void CardReflect::Update() {
    if (!_animated) {
        _animated = true;
        if (Animator != nullptr) {
            Animator->Play(CLIP);
        }
        return;
    }
    if (Animator == nullptr || !Animator->IsPlaying(CLIP)) {
        platform::Destroy(&Object());
    }
}

}  // namespace Alpha
