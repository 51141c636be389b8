/*
 * Ends a scene switch by destroying the old root and raising the completion flag that
 * SceneTranslatorManager polls.
 */
#include "game/root/SceneTranslator.hpp"

#include "game/root/actions/ActionCallFunc.hpp"
#include "platform/engine/destroy.hpp"

namespace Alpha {

void SceneTranslator::AnimateTranslation() {
    if (platform::SceneObject* old = OldScene.Get()) {
        platform::Destroy(old);
    }
    SceneLoading.reset();
    OperationCompete = true;
}

std::unique_ptr<ActionCallFunc> SceneTranslator::Completion() {
    // The token is captured weakly, so it expires with the translator. The qualified call avoids
    // virtual dispatch, which would start the subclass's animation again from its own last step.
    return std::make_unique<ActionCallFunc>([this, alive = std::weak_ptr<bool>(_alive)](IActionTarget*) {
        if (!alive.expired()) {
            SceneTranslator::AnimateTranslation();
        }
    });
}

}  // namespace Alpha
