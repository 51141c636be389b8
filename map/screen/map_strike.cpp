/*
 * Plays a missile's strike as one sequence of actions on the missile itself, ending with the
 * landing callback and the removal of the rocket.
 */
#include "map/screen/map_strike.hpp"

#include "game/root/actions/ActionEaseOf.hpp"
#include "map/MapMissile.hpp"
#include "map/map_actions.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"

namespace Alpha {

using namespace MapActions;

void PlayStrike(MapMissile& missile, std::function<void()> land) {
    // Weak, because land runs before the removal and may already have led to the rocket's end; the
    // last step then does nothing.
    const platform::WeakHandle<MapMissile> rocket(&missile);
    Play(missile,
         InTurn(Wait(0.8f),
                AtOnce(Eased<ActionEaseSinIn>(std::make_unique<MapMissile::ActionFactorTo>(1.0f, 0.6f)),
                       InTurn(Wait(0.3f), Eased<ActionEaseSinOut>(std::make_unique<MapMissile::ActionOpacityTo>(0.0f, 0.3f)))),
                Then(std::move(land)),
                Then([rocket] {
                    if (MapMissile* hit = rocket.Get()) {
                        platform::Destroy(&hit->Object());
                    }
                })));
}

}  // namespace Alpha
