#pragma once

#include "battle/hall/BattleResultPanel.hpp"

namespace Alpha {

class ArmyHall;

// The end of the hall's battle: the world effects applied once, the result shown over the
// emptied hall, then the way back to the map (or, after the tutorial battle, its petition)
// under the gameplay backdrop fading back in; a lost tutorial battle opens again instead.
class BattleOutcome {
public:
    explicit BattleOutcome(ArmyHall& hall) : _hall(hall) {}

    // The model's end of the battle; a second end of the same battle is ignored.
    void OnEnded(bool won);
    // A finished battle read back from a save: its effects are applied unless the save says
    // they were already.
    void ShowSaved(bool won, bool effectsApplied);
    // The gameplay backdrop comes back and the battle's map goes after it.
    void FadeBackIn();

    bool Ended() const { return _ended; }
    bool Won() const { return _won; }
    bool EffectsApplied() const { return _effectsApplied; }
    const BattleResultPanel& Panel() const { return _panel; }

private:
    void Show(bool won, bool applyEffects);
    void Close();

    ArmyHall& _hall;
    BattleResultPanel _panel;
    bool _ended = false;
    bool _won = false;
    bool _effectsApplied = false;
};

}  // namespace Alpha
