/*
 * Advances the home-invasion tutorial from battle events and queues its lessons. The methods are
 * static and share no state but the step number in the player's profile; each one checks that
 * number first, so calls that come at another stage change nothing.
 */
#include "battle/hall/HomeInvasionLessons.hpp"

#include "battle/views/ArmyPartyView.hpp"
#include "core/profile/Player.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/TutorialHand.hpp"

namespace Alpha {

// The step is not moved here, so the lesson comes again with every handed-back turn until an
// attack is carried out. An empty party shows nothing.
void HomeInvasionLessons::OnPlayerTurnCame(const ArmyPartyView& party) {
    if (Player::RealPlayer().HomeInvasionTutorialStep() != 1) {
        return;
    }
    for (int i = 0; i < ArmyPartyView::LENGTH; ++i) {
        if (party.Cards[static_cast<std::size_t>(i)] != nullptr) {
            const platform::Vector3 at =
                party.transform().Position() + ArmyPartyView::SlotOffset(i) + platform::Vector3{0, AttackHandOffset, 0};
            TutorialControl::Instance().AddStep(AttackStep, i >= ArmyPartyView::LENGTH / 2, at, false, {},
                                                [] { TutorialHand::DestroyHand(); });
            return;
        }
    }
}

void HomeInvasionLessons::OnCardPlayed() {
    Player& player = Player::RealPlayer();
    if (player.HomeInvasionTutorialStep() == 0) {
        player.SetHomeInvasionTutorialStep(1);
    }
}

void HomeInvasionLessons::OnPlayerActionDone(bool attack, bool turnGoesOn, platform::Vector3 turnButton) {
    Player& player = Player::RealPlayer();
    // An action that ends the turn or the battle leaves the step at 2, so the lesson waits for a
    // later action instead of pointing at a button no longer needed.
    if (turnGoesOn && player.HomeInvasionTutorialStep() == 2) {
        TutorialControl::Instance().AddStep(TurnButtonStep, true, turnButton + platform::Vector3{0, TurnButtonHandOffset, 0},
                                            true, {}, [] { TutorialHand::DestroyHand(); });
        player.SetHomeInvasionTutorialStep(3);
    }
    // Checked after the turn button's lesson, so that lesson waits for the action after the
    // first attack.
    if (attack && player.HomeInvasionTutorialStep() == 1) {
        player.SetHomeInvasionTutorialStep(2);
    }
}

}  // namespace Alpha
