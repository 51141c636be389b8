#pragma once

namespace Alpha {

class ArmyHall;

// The hall's battle as it runs: the model stepped each frame, the turn's presentation (the
// button, the bar, whose hand may play, the lessons and the beginner's hint) following it,
// and the player's answers through the turn button and the battle menu.
class BattleTurns {
public:
    explicit BattleTurns(ArmyHall& hall) : _hall(hall) {}

    // One frame; nothing unless a battle runs and has not ended.
    void Update();
    void OnTurnPressed();
    void OnExitPressed();
    void OnAutoPressed();

private:
    void ShowTurn();

    ArmyHall& _hall;
};

}  // namespace Alpha
