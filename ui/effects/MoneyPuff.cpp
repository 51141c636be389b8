/*
 * Builds one scene object per icon and gives it a two-step action: a spinning burst, then a call
 * that starts the flight to the target. Show returns before any of this has played, so the later
 * steps own what they need: a weak handle to their icon and a share of the callback. Each icon
 * destroys itself at the end of its flight.
 */
#include "ui/effects/MoneyPuff.hpp"

#include "core/random.hpp"
#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionPositionRandom.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "ui/Atlases.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"

#include <memory>
#include <string>

namespace Alpha {

namespace {

constexpr float BurstSeconds = 0.5f;
constexpr float FlightGap = 0.05f;
constexpr float BurstMinRadius = 50.0f;
constexpr float BurstMaxRadius = 100.0f;

}  // namespace

std::vector<KSprite*> MoneyPuff::Show(Types type, int count, platform::Vector3 source, platform::Vector3 target,
                                      float delay, std::function<void()> callback, int layer) {
    std::vector<KSprite*> icons;
    if (count < 1) {
        return icons;
    }
    // Shared by the icons, so that only the first arrival calls it.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    for (int i = 0; i < count; ++i) {
        // With a delay of 1 the first three icons get 1, 1.05 and 1.1. The value is handed over
        // only once the burst is done.
        const float start = static_cast<float>(i) * FlightGap + delay;
        platform::SceneObject& object = platform::SceneObject::Create("m" + std::to_string(i));
        object.SetLayer(layer);
        auto& icon = object.AddComponent<KSprite>();
        // From a source z of 0 the icons sit at -0.01, -1.01 and -2.01; the flight target reuses
        // z, so their stacking holds all the way.
        const float z = source.z - (static_cast<float>(i) + 0.01f);
        object.transform().SetLocalPosition({source.x, source.y, z});
        const platform::Vector3 flightTarget{target.x, target.y, z};
        icon.Load(Atlases::Gameplay, type == Types::Coins ? CoinsIcon : MoneyIcon);
        const auto spin = static_cast<float>(Help::Random().Next(-90, 90));
        // The icon may be destroyed during its burst or flight, when a plain pointer would dangle.
        platform::WeakHandle<KSprite> handle(icon);
        icon.RunAction(std::make_shared<ActionSequence>(
            std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionUnion>(
                std::make_unique<ActionRotateBy>(platform::Vector3{0, 0, spin}, BurstSeconds),
                std::make_unique<ActionPositionRandom>(source, BurstMinRadius, BurstMaxRadius, BurstSeconds))),
            std::make_unique<ActionCallFunc>([handle, flightTarget, start, shared](IActionTarget*) {
                KSprite* flying = handle.Get();
                if (flying == nullptr) {
                    return;
                }
                Animations::FlyToBar(*flying, flightTarget, start, {}, [handle, shared] {
                    if (*shared) {
                        // Emptied before the call, so later arrivals, or a nested one, find
                        // nothing to run. The explicit reset is needed because a moved-from
                        // std::function has an unspecified value.
                        const std::function<void()> first = std::move(*shared);
                        *shared = {};
                        first();
                    }
                    // Looked up again because the callback may have destroyed the icon.
                    if (KSprite* arrived = handle.Get()) {
                        platform::Destroy(&arrived->Object());
                    }
                });
            })));
        icons.push_back(&icon);
    }
    return icons;
}

}  // namespace Alpha
