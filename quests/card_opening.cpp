/*
 * Runs the whole opening as one action sequence on the card: grow, start the confetti, wait, pull
 * the burst nearer. The burst exists only after the second step, so the two callbacks share a slot
 * for it.
 */
#include "quests/card_opening.hpp"

#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/IActionTarget.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <memory>

namespace Alpha {

void RunCardOpening(IActionTarget& card, std::function<platform::SceneObject*()> startConfetti) {
    // The slot lives on the heap because both callbacks outlive this call, and it holds the burst
    // weakly, so the card does not keep it alive.
    auto confetti = std::make_shared<platform::WeakHandle<platform::SceneObject>>();
    card.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(1.0f, 0.7f)),
        std::make_unique<ActionCallFunc>([confetti, start = std::move(startConfetti)](IActionTarget*) {
            *confetti = platform::WeakHandle<platform::SceneObject>(start());
        }),
        std::make_unique<ActionDelay>(0.5f), std::make_unique<ActionCallFunc>([confetti](IActionTarget*) {
            // Empty when no burst was answered or when it was destroyed during the wait.
            if (platform::SceneObject* burst = confetti->Get()) {
                burst->transform().SetPosition(burst->transform().Position() + platform::Vector3{0, 0, -25});
            }
        })));
}

}  // namespace Alpha
