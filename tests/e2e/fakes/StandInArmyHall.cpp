/*
 * Each entry point logs its call as text in Calls, and the Load methods then go through
 * BecomeOpenScreen, which sets the session's state and hands the hall to Gameplay as root control.
 * SaveState and OnCardsUpdated only log. A tap on the tutorial button runs EndTutorialFight, which
 * either leaves for the map or closes the hall and has Gameplay create the petition screen.
 */
#include "tests/e2e/fakes/StandInArmyHall.hpp"

#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/exit_to_map.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/child_control.hpp"

#include <string>

namespace Alpha::test {

// Session and Gameplay are each optional: whichever is absent is skipped, and the call is still
// logged by the caller.
void StandInArmyHall::BecomeOpenScreen() {
    KGUI::Load();
    if (GameSession* session = GameSession::Current()) {
        session->State = GameSession::States::Army;
    }
    if (Gameplay* root = Gameplay::Instance()) {
        root->SetRootControl(*this);
    }
}

void StandInArmyHall::LoadBattle(Region& target, bool forcedInvasion, Region* enemyRegion) {
    (void)enemyRegion;
    // A forced invasion of region 3 is logged as "LoadBattle 3 defence", any other battle there as
    // "LoadBattle 3 attack".
    Calls.push_back("LoadBattle " + std::to_string(target.Id) + (forcedInvasion ? " defence" : " attack"));
    BecomeOpenScreen();
}

void StandInArmyHall::LoadManage() {
    Calls.emplace_back("LoadManage");
    BecomeOpenScreen();
}

void StandInArmyHall::LoadTutorialBattle() {
    Calls.emplace_back("LoadTutorialBattle");
    BecomeOpenScreen();
    KSpriteButton& fight = AddChildControl<KSpriteButton>(Object(), "TutorialFight", {0.0f, 0.0f, -20.0f});
    fight.CollectionPath = Atlases::Gameplay;
    fight.NormalSpritePath = "ArmyButton";
    fight.Load();
    // The handler holds the hall weakly because a press may arrive after its destruction;
    // IsLocked, set by Close, turns away a second tap.
    platform::WeakHandle<StandInArmyHall> self(this);
    fight.OnPressed.Add([self](KButton&) {
        if (StandInArmyHall* hall = self.Get(); hall != nullptr && !hall->IsLocked) {
            hall->EndTutorialFight();
        }
    });
}

void StandInArmyHall::EndTutorialFight() {
    Gameplay* root = Gameplay::Instance();
    if (root == nullptr) {
        return;
    }
    const GameplayNeighbours::ScreenFactory& petition = Gameplay::Neighbours().TutorialPetition;
    if (!petition) {
        // Without the tutorial petition, which ends the tutorial itself, the fight would
        // open again on the next start.
        Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
        Help::ExitToMap(false, -1);
        return;
    }
    // Close destroys the hall before it runs this callback, so the lambda keeps its own copy of
    // the factory and a weak handle to Gameplay, and nothing of the hall.
    platform::WeakHandle<Gameplay> alive(root);
    Close([alive, petition] {
        if (Gameplay* live = alive.Get()) {
            live->CreateScreen(petition, "tutorial petition");
        }
    });
}

void StandInArmyHall::OnCardsUpdated(DialogResult result) {
    Calls.push_back("OnCardsUpdated " + std::to_string(static_cast<int>(result)));
}

void StandInArmyHall::SaveState(GameSession& session) {
    (void)session;
    Calls.emplace_back("SaveState");
}

void StandInArmyHall::LoadState(GameSession& session) {
    (void)session;
    Calls.emplace_back("LoadState");
    BecomeOpenScreen();
}

void StandInArmyHall::Close(std::function<void()> callBack) {
    Calls.emplace_back("Close");
    // Locked before anything else, so that no tap starts another ending while the hall goes away.
    IsLocked = true;
    platform::Destroy(&Object());
    if (callBack) {
        callBack();
    }
}

}  // namespace Alpha::test
