/*
 * Drives the hall's battle frame by frame and passes the player's buttons on to the rules. Update
 * advances the model first and then compares its state with the one last shown: a change redraws
 * the whole turn through ShowTurn, otherwise only the power bar is kept up to date. The button
 * handlers ignore presses once the battle has ended.
 */
#include "battle/hall/BattleTurns.hpp"

#include "battle/controls/ExitBattleControl.hpp"
#include "battle/controls/TurnButton.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "battle/hall/HomeInvasionLessons.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/PowerBar.hpp"
#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "screens/shell/DialogButton.hpp"
#include "ui/controls/KText.hpp"

namespace Alpha {

using BattleState = ArmyHall::BattleState;

void BattleTurns::ShowTurn() {
    const BattleState state = _hall.State();
    const bool player = state == BattleState::PlayerTurn;
    // Any state other than the player's turn is drawn as the enemy's, with the enemy's power on
    // the bar.
    const Army& mover = _hall._model->Position().Side(player ? PlayerSide : EnemySide);
    if (_hall._turnButton != nullptr) {
        _hall._turnButton->Switch(player);
    }
    if (_hall._powerBar != nullptr) {
        _hall._powerBar->IsPlayer(player, mover.Power(), false);
        _hall._powerBar->SetValue(mover.Power());
    }
    // The hand is measured against the player's own power even while the enemy moves. With 3
    // power, a card costing 3 counts as affordable and one costing 4 does not.
    const int power = _hall._model->Position().Side(PlayerSide).Power();
    for (CardView* view : _hall._playerHand->Cards) {
        if (view->Card != nullptr) {
            view->SetAbleToPlay(player, view->Card->Data().Cost <= power);
        }
    }
    // A refresh after a played card draws the same turn again: only a turn handed over by
    // the enemy brings the attack lesson.
    if (player && _hall._drawnTurn == BattleState::EnemyTurn) {
        HomeInvasionLessons::OnPlayerTurnCame(*_hall._playerParty);
    }
    // Must follow the lesson check above, which compares the new turn with the one drawn before.
    _hall._drawnTurn = state;
    _hall._idleHint.SetIdle(player);
    if (player && !_hall.HeroProtected()) {
        _hall._autoBattleLesson.OnPlayerTurn(_hall._model->Position().Side(PlayerSide).MaxPower);
    }
}

void BattleTurns::Update() {
    if (!_hall._isBattle || !_hall._model || _hall._outcome.Ended()) {
        return;
    }
    const float seconds = platform::Engine::Get().Time().DeltaTime();
    _hall._model->Update(seconds);
    // The model's update can itself end the battle through OnEnded, and the outcome then has
    // charge of the hall, so nothing more is drawn.
    if (_hall._outcome.Ended()) {
        return;
    }
    if (_hall._shownState != _hall.State()) {
        _hall._shownState = _hall.State();
        ShowTurn();
    } else if (_hall._powerBar != nullptr && !_hall._model->Busy() && !_hall._input.Dragging()) {
        const int side = _hall.State() == BattleState::PlayerTurn ? PlayerSide : EnemySide;
        const int power = _hall._model->Position().Side(side).Power();
        if (_hall._powerBar->Value() != power) {
            _hall._powerBar->SetValue(power);
        }
    }
    // Only a beginner's manual turns get the hint; the tutorial battle has its own lessons.
    const bool beginner = !_hall.HeroProtected() && Player::RealPlayer().CardBattles() <= 1;
    // Called whether or not the hint is allowed, with the flag telling which. A profile with 0 or
    // 1 card battles counts as a beginner's; from 2 on the flag stays false.
    _hall._idleHint.Update(
        seconds, beginner && !_hall._autoBattle.On() && _hall.State() == BattleState::PlayerTurn,
        {&_hall._playerHand->Cards, _hall._playerHand->transform().Position(), _hall._playerParty,
         _hall._turnButton->transform().Position(), Help::TargetScreenZero().x, Help::TargetScreenMax().x});
}

void BattleTurns::OnTurnPressed() {
    // A press at any other moment is dropped, not kept for later.
    if (_hall._model && !_hall._outcome.Ended() && _hall.State() == BattleState::PlayerTurn &&
        !_hall._model->Busy() && !_hall._autoBattle.On()) {
        _hall._model->EndTurn(PlayerSide);
    }
}

void BattleTurns::OnExitPressed() {
    if (!_hall._model || _hall._outcome.Ended()) {
        return;
    }
    if (_hall._autoBattle.On() || _hall.State() == BattleState::EnemyTurn || _hall._model->Busy()) {
        _hall._model->ForceEnd();
    } else {
        _hall._model->ForceEnd();
        _hall._model->IsBattleEnded();
    }
    // The menu may be absent, as in the tutorial battle, or already switched off by the outcome
    // after a win.
    if (_hall._exitControl != nullptr && _hall._exitControl->Object().ActiveSelf()) {
        _hall._exitControl->Close({});
    }
}

void BattleTurns::OnAutoPressed() {
    if (!_hall._model || _hall._outcome.Ended()) {
        return;
    }
    _hall._autoBattle.Set(!_hall._autoBattle.On());
    _hall._model->SetAutoBattle(_hall._autoBattle.On());
    if (_hall._exitControl == nullptr) {
        return;
    }
    platform::WeakHandle<ArmyHall> self(&_hall);
    // The mode has changed already; only the label waits for the menu to close. It names the mode
    // the next press would bring, so it reads "Battle.Manual" while auto-battle is on.
    _hall._exitControl->Close([self] {
        ArmyHall* hall = self.Get();
        if (hall != nullptr && hall->_exitControl != nullptr) {
            if (KText* label = hall->_exitControl->AutobattleButton->Label()) {
                label->SetText(
                    LangLibrary::GetText(hall->_autoBattle.On() ? "Battle.Manual" : "Battle.Auto"));
            }
        }
    });
}

}  // namespace Alpha
