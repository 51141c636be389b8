/*
 * Takes a battle from its last move back to the map. A fresh end and a saved one meet in Show,
 * which locks the hall, applies the effects if they are still due and then works through
 * callbacks: the hall's pieces leave, the panel shows the result, and after RESULT_TIME Close
 * fades it and picks the next screen. The hall can be destroyed between any two of these steps, so
 * each one looks it up again through a weak handle.
 */
#include "battle/hall/BattleOutcome.hpp"

#include "battle/controls/ExitBattleControl.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "battle/hall/hall_routines.hpp"
#include "battle/rules/BattleResult.hpp"
#include "battle/views/battle_effects.hpp"
#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "map/MapAsBackground.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/shell/TutorialControl.hpp"

#include <string>

namespace Alpha {

void BattleOutcome::OnEnded(bool won) {
    // A second end would send the pieces out again and lay another panel over the first.
    if (_ended) {
        return;
    }
    Show(won, true);
}

void BattleOutcome::ShowSaved(bool won, bool effectsApplied) {
    // Set before Show, which checks this flag as well as its argument; a save whose effects were
    // applied therefore changes nothing in the world again.
    _effectsApplied = effectsApplied;
    Show(won, !effectsApplied);
}

void BattleOutcome::Show(bool won, bool applyEffects) {
    SetSceneTouch(false);
    _hall.IsLocked = true;
    // From here BattleTurns stops updating the model and ignores its buttons.
    _ended = true;
    _won = won;
    _hall._autoBattle.Set(false);
    if (Gameplay* root = Gameplay::Instance()) {
        root->StopCataclysmEffect();
    }
    // After a win the battle menu goes at once; after a loss it stays until the pieces have left,
    // when it is switched off in either case.
    if (_hall._exitControl != nullptr && won) {
        _hall._exitControl->Object().SetActive(false);
    }
    GameSession& session = *GameSession::Current();
    Region& region = *_hall._region;
    const bool tutorial = _hall.HeroProtected();
    bool tutorialDue = false;
    // The lessons can only fall due when the effects are applied in this very call, so a saved
    // battle already accounted for shows its result without them.
    if (applyEffects && !_effectsApplied) {
        const BattleResult::Battle battle{region, _hall._forcedInvasion, tutorial};
        Player& player = Player::RealPlayer();
        tutorialDue = won ? BattleResult::Win(session, player, battle) : BattleResult::Loose(session, player, battle);
        _effectsApplied = true;
    }
    // Read after the effects have run, so it is the region's resulting state that counts: a forced
    // invasion that leaves the region owned is told as a defence.
    const bool defence = _hall._forcedInvasion && region.State == Region::States::Owned;
    platform::WeakHandle<ArmyHall> self(&_hall);
    _hall._choreography.Out([self, won, defence, tutorialDue, tutorial] {
        ArmyHall* hall = self.Get();
        if (hall == nullptr) {
            return;
        }
        SetSceneTouch(true);
        if (hall->_exitControl != nullptr) {
            hall->_exitControl->Object().SetActive(false);
        }
        PlayBattleSound(won ? "Audio/SFX/level_success" : "Audio/SFX/level_failed");
        std::string description;
        if (won) {
            description = LangLibrary::GetText(defence ? "War.DefendedText" : "Battle.WinText");
            // Only the first placeholder is replaced, three characters long; a translation without
            // it is shown as it stands.
            const std::string::size_type at = description.find("{0}");
            if (at != std::string::npos) {
                description.replace(at, 3, hall->_region->Name());
            }
        } else {
            description = LangLibrary::GetText("Battle.LooseText");
        }
        hall->_outcome._panel.Show(hall->Object(), won ? "BattleWin" : "BattleLost",
                                   LangLibrary::GetText(won ? "Battle.WinTitle" : "Battle.LooseTitle"), description);
        (void)hall->StartRoutine(CallbackCoroutine(ArmyHall::RESULT_TIME, [self] {
            if (ArmyHall* live = self.Get()) {
                live->_outcome.Close();
            }
        }));
        // The tutorial battle queues no lessons here: Close leads it to the petition or to another
        // try.
        if (tutorialDue && !tutorial) {
            if (won) {
                TutorialControl::Instance().AddStep(35);
                TutorialControl::Instance().AddStep(37);
            } else {
                TutorialControl::Instance().AddStep(36);
            }
        }
    });
}

void BattleOutcome::Close() {
    platform::WeakHandle<ArmyHall> self(&_hall);
    // The next screen waits until the texts have faded. Without a gameplay root there is nowhere
    // to go, and the hall is simply removed.
    _panel.Hide([self] {
        ArmyHall* hall = self.Get();
        if (hall == nullptr) {
            return;
        }
        Gameplay* root = Gameplay::Instance();
        if (root == nullptr) {
            platform::Destroy(&hall->Object());
            return;
        }
        if (hall->HeroProtected() && !hall->_outcome._won) {
            // The lost tutorial battle is fought again; the new hall brings its own map
            // behind it, so the gameplay backdrop stays away.
            platform::Destroy(&hall->Object());
            if (auto* again = dynamic_cast<ArmyHall*>(
                    root->CreateScreen(Gameplay::Neighbours().ArmyHall, "army hall").Control)) {
                again->LoadTutorialBattle();
            }
            return;
        }
        if (hall->HeroProtected()) {
            root->CreateScreen(Gameplay::Neighbours().TutorialPetition, "tutorial petition");
            root->ShowTopPanel();
            root->ShowBottomPanel();
            if (root->CentralButton() != nullptr) {
                root->CentralButton()->SetState(ButtonStates::Disabled());
            }
        } else {
            // Only a forced invasion hands its region to the map; any other battle passes -1.
            const int region = hall->_forcedInvasion ? hall->_region->ViewId() : -1;
            root->OpenWorldMap(true, region, true, false);
        }
        // This must come after the map is opened, because it reads the session's state to decide
        // on the backdrop, and before the hall is destroyed, because it takes the battle's map
        // from it.
        hall->_outcome.FadeBackIn();
        platform::Destroy(&hall->Object());
    });
}

// The map is the root's child, not the hall's, so it outlives the hall for the fade; it
// goes on the root's clock, since a later fade of the backdrop drops the earlier one's
// completion. The world map keeps the backdrop away: brought in after the map has opened,
// it would cover it.
void BattleOutcome::FadeBackIn() {
    Gameplay* root = Gameplay::Instance();
    if (root == nullptr) {
        return;
    }
    if (GameSession* session = GameSession::Current(); session == nullptr || session->State != GameSession::States::Map) {
        root->ShowBack({});
    }
    platform::WeakHandle<MapAsBackground> back(_hall._battleBack);
    // The hall lets go of the map here, since its removal now belongs to the delayed call below.
    _hall._battleBack = nullptr;
    root->DelayedInvoke(
        [back] {
            if (MapAsBackground* live = back.Get()) {
                platform::Destroy(&live->Object());
            }
        },
        ArmyHall::BACK_FADE_TIME);
}

}  // namespace Alpha
