/*
 * Schedules the hall's entrance and exit by passing one running delay through the parts that
 * exist, so the same two methods serve management, army building and battle. A null field in the
 * hall means the mode lacks that part, and its slot takes no time. The entrance ends by switching
 * input on and queuing the first offers and lessons at once, while the parts are still moving. The
 * exit finishes with a delayed callback.
 */
#include "battle/hall/HallChoreography.hpp"

#include "battle/controls/ArmyRest.hpp"
#include "battle/controls/ExitBattleControl.hpp"
#include "battle/controls/TurnButton.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "battle/hall/hall_routines.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "battle/views/ArmyPartyView.hpp"
#include "battle/views/CardPicker.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/PowerBar.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/actions/IActionTarget.hpp"
#include "game/root/quest_button.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/LikeItDialog.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSpriteButton.hpp"

#include <optional>

namespace Alpha {

using platform::Vector3;

// The delay d grows from part to part. With parties and no picker or rest panel, the parties start
// at 0.1 and 0.2, the heroes at 0.3 and 0.4, the turn button at 0.5, the bar at 0.6, the hands at
// 0.7 and 0.8 and the exit control at 0.9.
void HallChoreography::In() {
    float d = 0;
    if (_hall._startBattle != nullptr) {
        // The attack button has a fixed delay and does not push the others back.
        Animations::VerticalFlipIn(*_hall._startBattle, 0.5f);
    }
    if (_hall._cards != nullptr) {
        d = _hall._cards->AnimateIn();
    }
    if (_hall._rest != nullptr) {
        d += 0.1f;
        _hall._rest->AnimateIn(d);
    }
    // The parties are a pair: the player's being set means the enemy's is used unchecked. The hero
    // views and the turn button follow the same rule.
    if (_hall._playerParty != nullptr) {
        d += 0.1f;
        _hall._playerParty->AnimateIn(d, {});
        d += 0.1f;
        _hall._enemyParty->AnimateIn(d, {});
    }
    if (_hall._playerHeroView != nullptr) {
        d = FlipHeroes(d, [](IActionTarget& part, float at) { Animations::HorizontalFlipIn(part, at); });
    }
    if (_hall._powerBar != nullptr) {
        d += 0.1f;
        Animations::VerticalFlipIn(*_hall._powerBar, d);
    }
    if (_hall._playerHand != nullptr) {
        d += 0.1f;
        _hall._playerHand->AnimateIn(d, {});
    }
    if (_hall._enemyHand != nullptr) {
        d += 0.1f;
        _hall._enemyHand->AnimateIn(d, {});
    }
    if (_hall._exitControl != nullptr) {
        _hall._exitControl->AnimateIn(d + 0.1f);
    }
    TutorialHand::DestroyHand();
    OnTranslatorFinished();
}

// The player's hero, the enemy's and the turn button between them, one after another.
float HallChoreography::FlipHeroes(float d, const std::function<void(IActionTarget&, float)>& flip) const {
    // Starting from d = 0 the flips begin at 0.1, 0.2 and 0.3, and 0.3 is returned for the next
    // part to build on.
    flip(*_hall._playerHeroView, d + 0.1f);
    d += 0.2f;
    flip(*_hall._enemyHeroView, d);
    d += 0.1f;
    flip(*_hall._turnButton, d);
    return d;
}

void HallChoreography::OnTranslatorFinished() {
    if (!_hall._isBattle) {
        Help::QuestControlButtonVisible(true);
    }
    GameSession& session = *GameSession::Current();
    // The offer belongs to army building after exactly one battle, and it comes back on later
    // entrances until the dialog's callback marks it dismissed.
    if (!_hall._isManage && !_hall._isBattle && !session.LikeItOfferDismissed && session.BattlesCount == 1 &&
        !Player::RealPlayer().IsApplicationLiked()) {
        if (DialogsPool* pool = DialogsPool::Current()) {
            pool->ShowDialog(LikeItDialog::Create([](DialogResult) {
                // Looked up again because the session may have changed by the time the dialog
                // closes.
                if (GameSession* live = GameSession::Current()) {
                    live->LikeItOfferDismissed = true;
                }
            }));
        }
    }
    SetSceneTouch(true);
    // The power bar stands for the whole battle layout here; the enemy's hero and the player's
    // hand are used below without checks of their own.
    if (_hall._isBattle && Player::RealPlayer().HomeInvasionTutorialStep() == 0 && _hall._powerBar != nullptr) {
        TutorialControl& tutorial = TutorialControl::Instance();
        tutorial.AddStep(63, true, std::nullopt, false, {}, {});
        tutorial.AddStep(58, true, _hall._powerBar->transform().Position(), false, {}, {});
        tutorial.AddStep(59, true, _hall._enemyHeroView->transform().Position() + Vector3{0, 90, 0}, true, {}, {});
        // The cards are still flying into the fan when the lesson is queued.
        const Vector3 third = _hall._playerHand->Cards.size() > 2 ? _hall._playerHand->RestingPosition(2)
                                                                  : _hall._playerHand->transform().Position();
        tutorial.AddStep(60, true, third + Vector3{0, 70, 0}, true, {}, [] { TutorialHand::DestroyHand(); });
    }
}

// Mirrors In with delays of its own. The callback waits 0.3 beyond the final delay, which leaves
// the last part time to go.
void HallChoreography::Out(std::function<void()> callback) {
    float d = 0;
    if (_hall._exitControl != nullptr) {
        _hall._exitControl->AnimateOut(0);
        d = 0.1f;
    }
    if (_hall._cards != nullptr) {
        d += _hall._cards->AnimateOut({});
    }
    if (_hall._enemyParty != nullptr) {
        d += _hall._enemyParty->AnimateOut(d, {});
        d += _hall._playerParty->AnimateOut(d, {});
    }
    if (_hall._playerHeroView != nullptr) {
        d = FlipHeroes(d, [](IActionTarget& part, float at) { Animations::VerticalFlipOut(part, at); });
    }
    if (_hall._rest != nullptr) {
        d += 0.1f;
        _hall._rest->AnimateOut(d);
        // Cleared at once, although the panel is still flying out, so the hall counts as past its
        // rest from here on; HallSaver::Save reads this pointer for IsRest.
        _hall._rest = nullptr;
    }
    if (_hall._startBattle != nullptr) {
        Animations::VerticalFlipOut(*_hall._startBattle, d);
    }
    if (_hall._powerBar != nullptr) {
        d += 0.1f;
        Animations::HorizontalFlipOut(*_hall._powerBar, d);
    }
    if (_hall._playerHand != nullptr) {
        d = _hall._playerHand->AnimateOut(d, {});
    }
    if (_hall._enemyHand != nullptr) {
        d = _hall._enemyHand->AnimateOut(d, {});
    }
    (void)_hall.StartRoutine(CallbackCoroutine(d + 0.3f, std::move(callback)));
}

}  // namespace Alpha
