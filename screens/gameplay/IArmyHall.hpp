#pragma once

#include "core/DialogResult.hpp"

namespace Alpha {

class Region;

// What the gameplay root asks of the card battle's hall besides the routed screen's
// operations (the hall is an IGameState too). The card battle implements it.
class IArmyHall {
public:
    virtual ~IArmyHall() = default;

    // The card battle for `target`: an attack, or with `forcedInvasion` the defence of an
    // owned region struck from `enemyRegion`.
    virtual void LoadBattle(Region& target, bool forcedInvasion, Region* enemyRegion) = 0;
    // The hall in army-management mode.
    virtual void LoadManage() = 0;
    // The home-invasion tutorial fight.
    virtual void LoadTutorialBattle() = 0;
    // A card-pack splash has closed over the hall; on Positive the picker takes in the new
    // cards.
    virtual void OnCardsUpdated(DialogResult result) = 0;
};

}  // namespace Alpha
