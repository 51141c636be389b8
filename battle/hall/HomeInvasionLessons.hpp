#pragma once

#include "platform/engine/Vector3.hpp"

namespace Alpha {

class ArmyPartyView;

// The home-invasion tutorial's lessons that follow the player's actions on its battle, kept
// in the profile's tutorial step: the first card played moves it from 0 to 1; the turn the
// enemy hands back then teaches the attack; the first attack carried out moves it to 2;
// the next action after which the turn goes on shows the turn button's lesson and moves it
// to 3. The hall calls it from its turns, its input and the rules' end of each action.
class HomeInvasionLessons {
public:
    static constexpr int AttackStep = 30;
    // The pointing hand's distance below the party card it points at.
    static constexpr float AttackHandOffset = -70.0f;
    static constexpr int TurnButtonStep = 61;
    // The pointing hand's height above the turn button.
    static constexpr float TurnButtonHandOffset = 30.0f;

    // The enemy has handed the turn back: after the first card played, the attack lesson
    // points at the first card of the party.
    static void OnPlayerTurnCame(const ArmyPartyView& party);
    // A hand card has been dropped into the party.
    static void OnCardPlayed();
    // A play (`attack` false) or an attack has been carried out; `turnGoesOn` when neither
    // the battle nor the player's turn ended with it.
    static void OnPlayerActionDone(bool attack, bool turnGoesOn, platform::Vector3 turnButton);
};

}  // namespace Alpha
