#pragma once

#include "core/turn/IMapView.hpp"
#include "core/turn/TurnRules.hpp"
#include "screens/gameplay/UnbuiltTurnNeighbours.hpp"
#include "screens/shell/TurnDialogs.hpp"

namespace Alpha {

class Gameplay;

// The turn rules of one gameplay root with the neighbours it gives them: the standard
// dialogs, the installed end of game, state saver, score table and reward flight (or their
// logged absence), and the open screen as the map view when it is a map.
class GameplayTurnParts final : public IMapView {
public:
    explicit GameplayTurnParts(Gameplay& root);
    GameplayTurnParts(const GameplayTurnParts&) = delete;
    GameplayTurnParts& operator=(const GameplayTurnParts&) = delete;

    TurnRules& Rules() { return _rules; }
    // The installed neighbours, or their logged absence.
    IGameEnd& GameEnd() { return _neighbours.GameEnd; }
    ILeadersLoader& Leaders() { return _neighbours.Leaders; }
    // The splash the rules get when none can be made: it closes at once.
    ICardsSplash& MissingCardsSplash() { return _unbuilt; }

    void UpdateGameplayData() override;

private:
    TurnNeighbours Neighbours();

    Gameplay& _root;
    TurnDialogs _dialogs;
    UnbuiltTurnNeighbours _unbuilt;
    TurnNeighbours _neighbours;
    TurnRules _rules;
};

}  // namespace Alpha
