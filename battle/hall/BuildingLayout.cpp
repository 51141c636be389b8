/*
 * Builds the army-building side of the hall as child controls and stores them in the hall's own
 * fields, so this class keeps no state beyond the hall reference. The picker has to be loaded
 * first, because both the rest panel's step and the deck step pass it by reference to the
 * building. The deck step ties the player's hand, the army and the attack button together; from
 * there a press on the button goes through the building and back into the hall to start the
 * battle.
 */
#include "battle/hall/BuildingLayout.hpp"

#include "battle/controls/ArmyRest.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "battle/views/ArmyBuilding.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/CardPicker.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/child_control.hpp"

#include <memory>

namespace Alpha {

using platform::Vector3;

void BuildingLayout::LoadCardsPicker() {
    _hall._cards = &AddChildControl<CardPicker>(_hall.Object(), "CardsPicker",
                                                {0, 200 + Help::DisplayNotchTopOffset(), 0});
    _hall._cards->Load();
}

// Needs LoadCardsPicker to have run, since _cards is dereferenced in the Bind below. The building
// gets no attack button at this stage, hence the null argument.
void BuildingLayout::LoadArmyRest() {
    _hall._rest = &AddChildControl<ArmyRest>(_hall.Object(), "Rest", {0, -135, 0});
    _hall._rest->Load();
    // The picker's cards only open their dialogs while the rest panel shows; the building's
    // hand stays hidden until the rest is bought off.
    ArmyHandView& hidden = AddChildControl<ArmyHandView>(_hall.Object(), "ManageHand", {0, -2000, 0});
    hidden.Load(_hall._buildingArmy.Hand, true);
    hidden.Object().SetActive(false);
    _hall._building = &AddChildControl<ArmyBuilding>(_hall.Object(), "ArmyBuilding", {0, 0, 0});
    _hall._building->Bind(*_hall._cards, hidden, _hall._buildingArmy, nullptr, true);
}

void BuildingLayout::LoadAttackButton() {
    // The button sits beside the gameplay screen's central button; without one, the hall's own
    // position is the starting point.
    Vector3 at = _hall.Object().transform().Position();
    if (Gameplay* root = Gameplay::Instance(); root != nullptr && root->CentralButton() != nullptr) {
        at = root->CentralButton()->transform().Position();
    }
    platform::SceneObject& object = platform::SceneObject::Create("Attack");
    object.SetParent(&_hall.Object(), false);
    object.transform().SetPosition(at + Vector3{ArmyHall::CENTRAL_BUTTON_OFFSET, 0, 0});
    _hall._startBattle = &object.AddComponent<KSpriteButton>();
    _hall._startBattle->CollectionPath = Atlases::Gameplay;
    _hall._startBattle->NormalSpritePath = "AttackButton";
    _hall._startBattle->ClickSfx = SoundManager::GetClip("Audio/SFX/button_battle");
    _hall._startBattle->Load();
    // Starts disabled and is handed to the building by the Bind in LoadDeckModeStuff.
    _hall._startBattle->SetState(ButtonStates::Disabled());
    // The handlers hold a weak handle rather than the hall itself, so a press or a late callback
    // after the hall is gone does nothing.
    platform::WeakHandle<ArmyHall> self(&_hall);
    _hall._startBattle->OnPressed.Add([self](KButton&) {
        ArmyHall* hall = self.Get();
        if (hall == nullptr || hall->IsLocked || hall->_building == nullptr) {
            return;
        }
        // Locked before the building is asked to start, so a second press while it is still at
        // work returns at the check above.
        hall->IsLocked = true;
        hall->_building->StartBattle([self] {
            if (ArmyHall* live = self.Get()) {
                live->StartBattleFromBuilding();
            }
        });
    });
}

void BuildingLayout::LoadDeckModeStuff() {
    _hall._playerHand = &AddChildControl<ArmyHandView>(_hall.Object(), "PlayerHand", {0, -200, -5});
    _hall._playerHand->Load(_hall._buildingArmy.Hand, true);
    _hall._playerHand->SetMode(false);
    _hall._playerViews = std::make_unique<ArmyViews>(true, nullptr, _hall._playerHand, nullptr);
    // The army receives a plain pointer while the hall owns the views, so _playerViews has to live
    // as long as the army uses it.
    _hall._buildingArmy.SetView(_hall._playerViews.get());
    LoadAttackButton();
    // A building already made by LoadArmyRest is kept and bound again, now to the visible hand and
    // the attack button.
    if (_hall._building == nullptr) {
        _hall._building = &AddChildControl<ArmyBuilding>(_hall.Object(), "ArmyBuilding", {0, 0, 0});
    }
    _hall._building->Bind(*_hall._cards, *_hall._playerHand, _hall._buildingArmy, _hall._startBattle, false);
    platform::WeakHandle<ArmyHall> self(&_hall);
    _hall._playerHand->OnAutoBuild = [self] {
        if (ArmyHall* hall = self.Get(); hall != nullptr && hall->_building != nullptr) {
            hall->_building->AutoBuild({});
        }
    };
}

}  // namespace Alpha
