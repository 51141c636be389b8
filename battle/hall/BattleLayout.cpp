/*
 * Builds the scene objects of a battle and ties them to the rules: views are filled from the
 * model's two sides, the sides are given the views back, and the model's callbacks are routed to
 * the hall's input, outcome and lessons. The backdrop needs the hall's region, and the armies need
 * its model, so both must be set before the calls that use them. Callbacks that reach the hall
 * hold it weakly and do nothing once it is gone.
 */
#include "battle/hall/BattleLayout.hpp"

#include "battle/controls/ExitBattleControl.hpp"
#include "battle/controls/TurnButton.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "battle/hall/HomeInvasionLessons.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "battle/views/ArmyPartyView.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/PowerBar.hpp"
#include "core/profile/Player.hpp"
#include "core/saturate.hpp"
#include "core/world/Region.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/MapAsBackground.hpp"
#include "map/MapController.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/shell/DialogButton.hpp"
#include "ui/controls/child_control.hpp"

#include <cstdint>
#include <memory>

namespace Alpha {

using platform::Vector3;

// Without a gameplay root there is no HUD to hide, and the backdrop hangs under the hall instead
// of under the root.
void BattleLayout::LoadBattleGUI(bool onlyBack) {
    Gameplay* root = Gameplay::Instance();
    if (root != nullptr) {
        root->HideTopPanel();
        root->HideBottomPanel();
        root->HideBack();
    }
    // The backdrop lays its gradients out over the screen while it stands at the world's
    // origin, as behind the menu; under the root (at the screen centre) its map then moves
    // back by that centre, and the gradients with it.
    platform::SceneObject& back = platform::SceneObject::Create("Back");
    _hall._battleBack = &back.AddComponent<MapAsBackground>();
    _hall._battleBack->MoveAround = false;
    _hall._battleBack->StartBackground();
    back.SetParent(root != nullptr ? &root->Object() : &_hall.Object(), false);
    if (MapController* map = _hall._battleBack->Map) {
        map->transform().SetPosition(map->transform().Position() - Help::ScreenCenter());
        // The map is moved back by the screen centre first and then snapped to the battle's
        // region. If the map has no region with that id, it stays where the shift left it.
        if (MapRegion* region = map->RegionAt(_hall._region->ViewId())) {
            map->SnapToRegion(*region, -1, false);
        }
    }
    if (!onlyBack) {
        LoadPowerBar();
    }
}

void BattleLayout::LoadPowerBar() {
    platform::SceneObject& bar = platform::SceneObject::Create("PowerBar");
    bar.SetParent(&_hall.Object(), false);
    // A world position, set after the parent, so the hall's own place does not move the bar off
    // the screen's top edge. With the top at y 640 and no notch offset, the bar stands at 640 - 35
    // = 605.
    bar.transform().SetPosition(
        {Help::ScreenCenter().x, Help::TargetScreenMax().y - 35 + Help::DisplayNotchTopOffset(), -25});
    _hall._powerBar = &bar.AddComponent<PowerBar>();
    // Without a model the bar starts at 3; with one it starts at the player's current power.
    _hall._powerBar->SetValue(_hall._model ? _hall._model->Position().Side(PlayerSide).Power() : 3);
    _hall._powerBar->Load();
}

void BattleLayout::LoadHeroes(int playerHP, int enemyHP) {
    (void)playerHP;
    (void)enemyHP;
    // Both heroes and the turn button share one row at y 110, with the button midway between x
    // -160 and x 160. Only the enemy hero is given a region; the player's gets null.
    const Board& board = _hall._model->Position();
    _hall._playerHeroView = &AddChildControl<ArmyHeroView>(_hall.Object(), "PlayerHero", {-160, 110, -1});
    _hall._playerHeroView->Load(board.Side(PlayerSide).Hero, nullptr);
    _hall._enemyHeroView = &AddChildControl<ArmyHeroView>(_hall.Object(), "EnemyHero", {160, 110, -1});
    _hall._enemyHeroView->Load(board.Side(EnemySide).Hero, _hall._enemyRegion);
    _hall._turnButton = &AddChildControl<TurnButton>(_hall.Object(), "TurnButton", {0, 110, -1});
    _hall._turnButton->Load();
    platform::WeakHandle<ArmyHall> self(&_hall);
    _hall._turnButton->OnPressed.Add([self](KButton&) {
        if (ArmyHall* hall = self.Get()) {
            hall->OnTurnPressed();
        }
    });
}

// The order matters: the heroes, hands and parties must exist before ArmyViews takes their
// pointers, and both ArmyViews before the sides are linked to them. The input handlers are bound
// once all the views are loaded.
void BattleLayout::LoadArmies() {
    Board& board = _hall._model->Position();
    LoadHeroes(board.Side(PlayerSide).Hero.HP(), board.Side(EnemySide).Hero.HP());
    _hall._enemyHand = &AddChildControl<ArmyHandView>(_hall.Object(), "EnemyHand", {0, 550, -10});
    // Half a turn, so that the enemy's fan opens down from the top edge, opposite to the player's.
    _hall._enemyHand->transform().SetLocalRotation(platform::Quaternion::Euler({0, 0, 180}));
    _hall._enemyHand->Load(board.Side(EnemySide).Hand, false);
    _hall._enemyHand->Sort();
    _hall._enemyParty = &AddChildControl<ArmyPartyView>(_hall.Object(), "EnemyParty", {0, 330, -3});
    _hall._enemyParty->Load(board.Side(EnemySide).Party, false);
    // The hand takes its battle place below the party row before its cards arrive: the fan
    // glides each card to a point fixed when it is laid out, so a hand moved afterwards
    // would leave its cards standing over the party.
    _hall._playerHand = &AddChildControl<ArmyHandView>(_hall.Object(), "PlayerHand", {0, -200, -5});
    _hall._playerHand->SetMode(true);
    MoveLocal(*_hall._playerHand, {0, ArmyHall::BATTLE_HAND_OFFSET, 0});
    _hall._playerHand->Load(board.Side(PlayerSide).Hand, true);
    _hall._playerParty = &AddChildControl<ArmyPartyView>(_hall.Object(), "PlayerParty", {0, -130, -4});
    _hall._playerParty->Load(board.Side(PlayerSide).Party, true);
    _hall._playerViews =
        std::make_unique<ArmyViews>(true, _hall._playerHeroView, _hall._playerHand, _hall._playerParty);
    _hall._enemyViews =
        std::make_unique<ArmyViews>(false, _hall._enemyHeroView, _hall._enemyHand, _hall._enemyParty);
    // The hall owns both ArmyViews through its unique pointers, while the sides get bare ones.
    // Whoever replaces or resets the views must link the sides again before the rules use them.
    board.Side(PlayerSide).SetView(_hall._playerViews.get());
    board.Side(EnemySide).SetView(_hall._enemyViews.get());
    _hall._input.BindAll();
    platform::WeakHandle<ArmyHall> self(&_hall);
    // Both sides need this, since auto-battle can play the player's cards too. The card has gone
    // from hand to party without a drag, so it takes the party handlers here.
    for (const bool player : {true, false}) {
        (player ? _hall._playerViews : _hall._enemyViews)->OnPlayedByAI = [self, player](CardView& view) {
            if (ArmyHall* hall = self.Get()) {
                hall->_input.BindPartyCard(view, player);
            }
        };
    }
    _hall._model->OnEnded = [self](bool won) {
        if (ArmyHall* hall = self.Get()) {
            hall->_outcome.OnEnded(won);
        }
    };
    _hall._model->OnPlayerActionDone = [self](bool attack, bool turnGoesOn) {
        if (ArmyHall* hall = self.Get(); hall != nullptr && hall->_turnButton != nullptr) {
            HomeInvasionLessons::OnPlayerActionDone(attack, turnGoesOn,
                                                    hall->_turnButton->transform().Position());
        }
    };
    // The damage goes to the player's profile and not to the hall, so no handle is needed. The sum
    // is made in 64 bits: 2147483640 + 25 would overflow an int, but is held as 2147483665 until
    // it is brought back into range.
    _hall._model->OnPlayerHeroHit = [](int damage) {
        Player::RealPlayer().SetDamageDealtToHeroes(
            SaturateToInt32(static_cast<std::int64_t>(Player::RealPlayer().DamageDealtToHeroes()) + damage));
    };
}

void BattleLayout::EnterBattleLayout(bool tutorial) {
    // BattleTurns::Update does nothing until this is set, so a hall still in army building never
    // advances the rules.
    _hall._isBattle = true;
    LoadPowerBar();
    LoadArmies();
    if (!tutorial) {
        LoadExitControl();
    }
}

void BattleLayout::LoadExitControl() {
    platform::SceneObject& object = platform::SceneObject::Create("ExitControl");
    object.SetParent(&_hall.Object(), false);
    const Vector3 center = Help::ScreenCenter();
    // The middle of the screen's bottom edge: with the centre at y 640 and a height of 1280, y is
    // 0. In z it stands 20 below the hall, further out than the hands at -5 and -10.
    object.transform().SetPosition(
        {center.x, center.y - Help::TargetScreenSize().y / 2, _hall.Object().transform().Position().z - 20});
    _hall._exitControl = &object.AddComponent<ExitBattleControl>();
    _hall._exitControl->Load();
    platform::WeakHandle<ArmyHall> self(&_hall);
    _hall._exitControl->ExitButton->OnPressed.Add([self](KButton&) {
        if (ArmyHall* hall = self.Get()) {
            hall->OnExitPressed();
        }
    });
    _hall._exitControl->AutobattleButton->OnPressed.Add([self](KButton&) {
        if (ArmyHall* hall = self.Get()) {
            hall->OnAutoPressed();
        }
    });
    _hall._exitControl->AnimateIn(0);
    _hall._autoBattleLesson.Bind(*_hall._exitControl);
}

}  // namespace Alpha
