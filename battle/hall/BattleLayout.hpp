#pragma once

namespace Alpha {

class ArmyHall;

// The hall's battle laid out over its model: the HUD put away for the battle's map behind,
// the power bar, the heroes with the turn button, the hands and parties bound to the model's
// armies and the battle menu. Used by the hall's openings and by a restored battle.
class BattleLayout {
public:
    explicit BattleLayout(ArmyHall& hall) : _hall(hall) {}

    // The HUD hidden and the battle's map behind; unless `onlyBack`, the power bar too.
    void LoadBattleGUI(bool onlyBack);
    void LoadPowerBar();
    // Hands, parties and heroes over the model's armies, with the views linked to the rules.
    void LoadArmies();
    // The bar and the armies; the tutorial battle has no battle menu.
    void EnterBattleLayout(bool tutorial);
    void LoadExitControl();

private:
    void LoadHeroes(int playerHP, int enemyHP);

    ArmyHall& _hall;
};

}  // namespace Alpha
