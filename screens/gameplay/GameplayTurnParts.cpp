/*
 * Gives one gameplay root its turn rules, choosing for each optional neighbour between the
 * installed one and the logging fallback, and passes map refreshes on to the open screen.
 */
#include "screens/gameplay/GameplayTurnParts.hpp"

#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/IGameState.hpp"

namespace Alpha {

// Neighbours() binds _dialogs and _unbuilt, and _rules takes _neighbours, so these members must
// stay declared in that order. The installed pointers are read here once; a neighbour installed
// later is not picked up.
GameplayTurnParts::GameplayTurnParts(Gameplay& root) : _root(root), _neighbours(Neighbours()), _rules(_neighbours) {}

TurnNeighbours GameplayTurnParts::Neighbours() {
    const GameplayNeighbours& installed = Gameplay::Neighbours();
    return TurnNeighbours{
        .Gameplay = _root,
        .Dialogs = _dialogs,
        .GameEnd = installed.GameEnd != nullptr ? *installed.GameEnd : static_cast<IGameEnd&>(_unbuilt),
        .StateSaver = installed.StateSaver != nullptr ? *installed.StateSaver : static_cast<IStateSaver&>(_unbuilt),
        .Map = *this,
        .Leaders = installed.Leaders != nullptr ? *installed.Leaders : static_cast<ILeadersLoader&>(_unbuilt),
        .RewardCard =
            installed.RewardCard != nullptr ? *installed.RewardCard : static_cast<IRewardCardFlight&>(_unbuilt),
    };
}

void GameplayTurnParts::UpdateGameplayData() {
    // When no map is open the cast gives null and the refresh is skipped.
    if (auto* map = dynamic_cast<IMapView*>(_root.RootControl())) {
        map->UpdateGameplayData();
    }
}

}  // namespace Alpha
