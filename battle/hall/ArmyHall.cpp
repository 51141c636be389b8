/*
 * Runs the battle screen from opening to teardown. An opening sets the regions and mode, has the
 * layout helpers build the parts and ends in Load, which registers the screen and starts its
 * entrance. When army building is over, StartBattleFromBuilding plays the intro and
 * EnterBattleFromBuilding moves the chosen hand into a new BattleModel. Turns, drags, the result
 * and saves are handed to helpers that work on the hall's own fields. Callbacks that may run after
 * an animation reach the hall through weak handles, because it can be destroyed in the meantime.
 */
#include "battle/hall/ArmyHall.hpp"

#include "battle/controls/ArmyRest.hpp"
#include "battle/controls/ExitBattleControl.hpp"
#include "battle/hall/BattleIntro.hpp"
#include "battle/hall/BattleLayout.hpp"
#include "battle/hall/BattleTurns.hpp"
#include "battle/hall/BuildingLayout.hpp"
#include "battle/hall/HallChoreography.hpp"
#include "battle/hall/HallSaver.hpp"
#include "battle/hall/IdleHint.hpp"
#include "battle/views/ArmyBuilding.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "battle/views/BattleHint.hpp"
#include "battle/views/CardPicker.hpp"
#include "battle/views/CardView.hpp"
#include "core/cards/CardType.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/MapAsBackground.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/exit_to_map.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/ICardDialogs.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/CarrouselMenu.hpp"
#include "ui/controls/CounterButton.hpp"
#include "screens/shell/DialogButton.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/effects/CardPointer.hpp"

#include <cmath>

namespace Alpha {
namespace {

Player& Profile() {
    return Player::RealPlayer();
}

}  // namespace

ArmyHall::~ArmyHall() = default;

RoutedScreen ArmyHall::Create(platform::SceneObject& parent) {
    platform::SceneObject& object = platform::SceneObject::Create(ObjectName, &parent);
    object.transform().SetPosition(Help::ScreenCenter());
    ArmyHall& hall = object.AddComponent<ArmyHall>();
    return RoutedScreen{&hall, &hall};
}

// With no model yet this reads as the player's turn, so a caller that needs a running battle has
// to test Model() as well, as BattleInput::PlayerMayAct does.
ArmyHall::BattleState ArmyHall::State() const {
    return _model && _model->State() == BattleModel::BattleState::EnemyTurn ? BattleState::EnemyTurn
                                                                            : BattleState::PlayerTurn;
}

bool ArmyHall::HeroProtected() const {
    return Profile().HomeInvasionTutorialEnabled();
}

// The openings.

void ArmyHall::LoadBattle(Region& target, bool forcedInvasion, Region* enemyRegion) {
    _isManage = false;
    _forcedInvasion = forcedInvasion;
    _region = &target;
    _enemyRegion = enemyRegion != nullptr ? enemyRegion : &target;
    BuildingLayout(*this).LoadCardsPicker();
    Gameplay* root = Gameplay::Instance();
    CentralButton* central = root != nullptr ? root->CentralButton() : nullptr;
    // Three ways in: an invasion goes straight to deck building with the central button hidden, an
    // ArmyRest of 0 goes there with the button turned into the map button, and an ArmyRest of 1 or
    // more shows the rest panel first and builds the deck when that closes.
    if (forcedInvasion) {
        BuildingLayout(*this).LoadDeckModeStuff();
        if (central != nullptr) {
            central->Hide();
        }
        // With the central button hidden it is the attack button that shifts 100 units left; in
        // the other two openings the central button makes that shift instead.
        MoveLocal(*_startBattle, {-CENTRAL_BUTTON_OFFSET, 0, 0});
    } else if (GameSession::Current()->ArmyRest < 1) {
        BuildingLayout(*this).LoadDeckModeStuff();
        if (central != nullptr) {
            platform::WeakHandle<CentralButton> button(central);
            // The shift waits for SetType's callback, and the weak handle turns it into nothing if
            // the button has gone by then.
            central->SetType(CentralButton::Types::Map, [button] {
                if (CentralButton* live = button.Get()) {
                    MoveLocal(*live, {-CENTRAL_BUTTON_OFFSET, 0, 0});
                }
            });
        }
    } else {
        BuildingLayout(*this).LoadArmyRest();
        platform::WeakHandle<ArmyHall> self(this);
        _rest->OnClose = [self] {
            ArmyHall* hall = self.Get();
            if (hall == nullptr) {
                return;
            }
            // Cleared first, so that Rest() no longer hands out the panel that is closing.
            hall->_rest = nullptr;
            // The hand and the attack button are used unchecked just below, so the deck parts have
            // to be built before them.
            BuildingLayout(*hall).LoadDeckModeStuff();
            hall->_playerHand->AnimateIn(0, {});
            Animations::VerticalFlipIn(*hall->_startBattle, 0.4f);
            if (Gameplay* live = Gameplay::Instance(); live != nullptr && live->CentralButton() != nullptr) {
                platform::WeakHandle<CentralButton> button(live->CentralButton());
                Animations::VerticalFlip(*live->CentralButton(), 0, [button] {
                    if (CentralButton* b = button.Get()) {
                        MoveLocal(*b, {-CENTRAL_BUTTON_OFFSET, 0, 0});
                    }
                });
            }
        };
        if (central != nullptr) {
            central->SetType(CentralButton::Types::Map);
        }
    }
    Load();
}

void ArmyHall::LoadManage() {
    // Management has no target: both regions stay null on a new hall, and the rest panel gets no
    // OnClose handler here, so closing it does not lead into deck building.
    _isManage = true;
    BuildingLayout(*this).LoadCardsPicker();
    BuildingLayout(*this).LoadArmyRest();
    Load();
}

void ArmyHall::LoadTutorialBattle() {
    World& world = GameSession::Current()->World();
    _region = _enemyRegion = &world.Home();
    // Besides marking the battle as an invasion, this makes OnBackButtonPressed return an empty
    // action, so the back key cannot leave the tutorial battle.
    _forcedInvasion = true;
    if (Gameplay* root = Gameplay::Instance(); root != nullptr && root->CentralButton() != nullptr) {
        root->CentralButton()->Hide();
    }
    _model = std::make_unique<BattleModel>(Help::Random());
    std::vector<Card> hand;
    for (CardType type : {CardType::Airplane, CardType::Machinegunman, CardType::Dog}) {
        // A card's level is raised to at least 1: a stored level of 0 gives a level 1 card, while
        // a stored 3 stays 3.
        hand.emplace_back(type, std::max(1, Profile().LoadCardLevel(CardsLibrary::Cards()[static_cast<std::size_t>(type)])));
    }
    _model->Open(30, std::move(hand), *_enemyRegion, true);
    Board& board = _model->Position();
    Army& enemy = board.Side(EnemySide);
    // Whatever hand Open left the enemy is thrown away, so that it holds exactly the three level 1
    // cards added next. Taking index 0 shortens the hand each time until it is empty.
    while (enemy.Hand.Count() > 0) {
        enemy.TakeFromHand(0);
    }
    for (CardType type : {CardType::Fox, CardType::Hater, CardType::Nurse}) {
        board.AddToHand(EnemySide, Card(type, 1));
    }
    // Written after Open, so it replaces any health that Open gave the enemy hero.
    enemy.Hero.SetHP(30);
    BattleLayout(*this).LoadBattleGUI(true);
    BattleLayout(*this).EnterBattleLayout(true);
    // The turn is set once the layout is in place, the same order as in EnterBattleFromBuilding.
    _model->SetBattleState(BattleModel::BattleState::PlayerTurn);
    Load();
    if (Gameplay* root = Gameplay::Instance()) {
        root->ShowMenuButton();
    }
}

void ArmyHall::Load() {
    // A second call must stop here, or the zone listener would be added twice and the entrance
    // played again.
    if (IsLoaded()) {
        return;
    }
    GameSession::Current()->State = GameSession::States::Army;
    BecomeOpenScreen();
    KGUI::Load();
    if (Gameplay* root = Gameplay::Instance()) {
        if (root->Consul() != nullptr) {
            root->Consul()->Hide();
        }
        if (root->AvatarButton() != nullptr) {
            root->AvatarButton()->Hide();
        }
    }
    // Paired with the removal in OnDestroy; the listener is bound to this hall and must not
    // outlive it.
    Events::Instance().AddListener<CardZoneChangedEvent>(this, &ArmyHall::OnCardZoneChanged);
    _choreography.In();
}

void ArmyHall::BecomeOpenScreen() {
    // The back key registration happens once, while the root control is claimed on every call.
    if (!_registered) {
        if (BackButtonHelper* helper = BackButtonHelper::Instance()) {
            helper->Add(this);
        }
        _registered = true;
    }
    if (Gameplay* root = Gameplay::Instance()) {
        root->SetRootControl(*this);
    }
}

// From army building into the battle: the picker has left. The HUD gives way to the battle's
// map, the attack button and the army's hand leave, and the battle's title and splash play
// before the battle is laid out; until then the hall is still army building with its hand,
// as a save made meanwhile records it.
void ArmyHall::StartBattleFromBuilding() {
    BattleLayout(*this).LoadBattleGUI(true);
    if (_startBattle != nullptr) {
        Animations::VerticalFlipOut(*_startBattle, 0.3f);
    }
    const platform::WeakHandle<ArmyHall> self(this);
    // Shared by both paths below: with a hand on screen it runs when the hand has left, otherwise
    // at once. Each stage asks the weak handle again, since the hall may be closed during the
    // flight or the splash.
    auto intro = [self] {
        if (ArmyHall* hall = self.Get()) {
            BattleIntro::Play(hall->Object(), *hall->_enemyRegion, [self] {
                if (ArmyHall* live = self.Get()) {
                    live->EnterBattleFromBuilding();
                }
            });
        }
    };
    if (_playerHand != nullptr) {
        _playerHand->AnimateOut(0, std::move(intro));
    } else {
        intro();
    }
}

void ArmyHall::EnterBattleFromBuilding() {
    GameSession& session = *GameSession::Current();
    _isRaining = ArmyBuilding::EnterBattle(session, Help::Random());
    std::vector<Card> hand;
    // Cards are taken from the front, so the battle's hand keeps the order in which the player
    // built it.
    while (_buildingArmy.Hand.Count() > 0) {
        hand.push_back(*_buildingArmy.TakeFromHand(0));
    }
    // The army is a member and outlives its views, so it is detached before those are destroyed
    // below.
    _buildingArmy.SetView(nullptr);
    for (platform::Component* part : std::initializer_list<platform::Component*>{_playerHand, _cards, _building}) {
        if (part != nullptr) {
            platform::Destroy(&part->Object());
        }
    }
    // The pointers are cleared at once because the getters hand them out, and PlayerHand() has to
    // mean the battle's hand from here on.
    _playerHand = nullptr;
    _cards = nullptr;
    _building = nullptr;
    if (_startBattle != nullptr) {
        platform::Destroy(&_startBattle->Object());
        _startBattle = nullptr;
    }
    _model = std::make_unique<BattleModel>(Help::Random());
    _model->Open(session.World().Home().TotalReputation(), std::move(hand), *_enemyRegion, HeroProtected());
    BattleLayout(*this).EnterBattleLayout(false);
    if (_isRaining) {
        if (Gameplay* root = Gameplay::Instance()) {
            root->StartCataclysmEffect();
        }
    }
    // The attacking side moves first: an invasion opens with the enemy's turn, the player's own
    // attack with the player's.
    _model->SetBattleState(_forcedInvasion ? BattleModel::BattleState::EnemyTurn : BattleModel::BattleState::PlayerTurn);
    // The back key works again from here, when there is a battle to act on. The reset below makes
    // the first turn's presentation be drawn afresh.
    IsLocked = false;
    _shownState.reset();
    _choreography.In();
}

void ArmyHall::Update() {
    // BattleTurns is constructed anew for each call, so whatever must last between frames belongs
    // in the hall's fields.
    BattleTurns(*this).Update();
}

void ArmyHall::OnCardZoneChanged(const CardZoneChangedEvent& e) {
    _input.OnCardZoneChanged(e);
}

// Heroes are found without a model, cards by their id in the model's position. The result is null
// when there is no battle, the card is not there or its view is not a CardView, so callers must
// test it.
KGUI* ArmyHall::Find(UnitRef unit) {
    if (unit.IsHero()) {
        return unit.Side == PlayerSide ? static_cast<KGUI*>(_playerHeroView) : _enemyHeroView;
    }
    if (!_model) {
        return nullptr;
    }
    Card* card = _model->Position().Find(unit.Card);
    return card != nullptr ? dynamic_cast<CardView*>(card->View.Get()) : nullptr;
}

// The battle menu and the turn button.

void ArmyHall::OnTurnPressed() {
    BattleTurns(*this).OnTurnPressed();
}

void ArmyHall::OnExitPressed() {
    BattleTurns(*this).OnExitPressed();
}

void ArmyHall::OnAutoPressed() {
    BattleTurns(*this).OnAutoPressed();
}

// The back key.

IBackCatcher::BackAction ArmyHall::OnBackButtonPressed() {
    // An empty action means the key does nothing: while the hall is locked, and throughout an
    // invasion, which cannot be left this way.
    if (IsLocked || _forcedInvasion) {
        return {};
    }
    platform::WeakHandle<ArmyHall> self(this);
    if (_isBattle) {
        if (_exitControl == nullptr) {
            return {};
        }
        return [self] {
            ArmyHall* hall = self.Get();
            if (hall == nullptr) {
                return;
            }
            // The lock lasts until the menu reports that it has finished moving, so a second press
            // in between gets an empty action.
            hall->IsLocked = true;
            hall->_exitControl->OpenOrClose([self] {
                if (ArmyHall* live = self.Get()) {
                    live->IsLocked = false;
                }
            });
        };
    }
    return [self] {
        if (ArmyHall* hall = self.Get()) {
            hall->IsLocked = true;
            Help::ExitToMap(false, -1);
        }
    };
}

void ArmyHall::Close(std::function<void()> callBack) {
    IsLocked = true;
    platform::WeakHandle<ArmyHall> self(this);
    // The caller's callBack runs even if the hall died during the exit flight; then just the
    // hall's own clean-up is skipped.
    _choreography.Out([self, callBack = std::move(callBack)] {
        ArmyHall* hall = self.Get();
        if (callBack) {
            callBack();
        }
        if (hall == nullptr) {
            return;
        }
        if (hall->_isBattle) {
            hall->_outcome.FadeBackIn();
        }
        platform::Destroy(&hall->Object());
    });
}

void ArmyHall::OnDestroy() {
    Events::Instance().RemoveListener<CardZoneChangedEvent>(this, &ArmyHall::OnCardZoneChanged);
    if (BackButtonHelper* helper = BackButtonHelper::Existing()) {
        helper->Free(this);
    }
    if (_battleBack != nullptr) {
        platform::Destroy(&_battleBack->Object());
        _battleBack = nullptr;
    }
    _buildingArmy.SetView(nullptr);
    if (_model) {
        // The model lives until the hall's members are destroyed, after this method. Its end
        // callback and both views are cut here so that it cannot reach parts that are being torn
        // down.
        _model->OnEnded = {};
        _model->Position().Side(PlayerSide).SetView(nullptr);
        _model->Position().Side(EnemySide).SetView(nullptr);
    }
    // Restores the normal game speed if auto-battle was on, and does nothing if it was off.
    _autoBattle.Set(false);
    KGUI::OnDestroy();
}

void ArmyHall::OnCardsUpdated(DialogResult result) {
    // The building part is gone once the battle is entered, so later dialog results are ignored.
    if (_building != nullptr) {
        _building->OnCardsUpdated(result);
    }
}

// Save and restore.

void ArmyHall::SaveState(GameSession& session) {
    HallSaver(*this).Save(session);
}

void ArmyHall::LoadState(GameSession& session) {
    HallSaver(*this).Load(session);
}

}  // namespace Alpha
