/*
 * Drops a new card view from above the screen to its centre and then hands it to the caller. Touch
 * is switched off before the flight, and this code does not switch it on again.
 */
#include "battle/views/RewardCardFlight.hpp"

#include "battle/views/CardView.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Alpha {

void RewardCardFlight::FlyIn(const Faction& faction, std::function<void(CardView&)> arrived) {
    const platform::Vector3 centre = Help::ScreenCenter();
    auto& card = platform::SceneObject::Create("Card").AddComponent<CardView>();
    // Starts 200 above the top at the same depth as the goal, so the card moves only downwards, in
    // 0.5 s.
    card.transform().SetPosition({centre.x, Help::TargetScreenSize().y + 200.0f, -10.0f});
    card.Load(faction, true);
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(false);
    }
    CardView* view = &card;
    card.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(
            std::make_unique<ActionPositionTo>(centre + platform::Vector3{0, 0, -10}, 0.5f)),
        std::make_unique<ActionCallFunc>([view, arrived = std::move(arrived)](IActionTarget*) {
            // An empty callback is allowed; the card then just stays at the centre.
            if (arrived) {
                arrived(*view);
            }
        })));
}

}  // namespace Alpha
