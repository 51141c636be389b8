#include "battle/hall/ArmyHall.hpp"

#include "battle/controls/ArmyRest.hpp"
#include "battle/controls/ExitBattleControl.hpp"
#include "battle/controls/TurnButton.hpp"
#include "battle/hall/BattleIntro.hpp"
#include "battle/hall/HallChoreography.hpp"
#include "battle/hall/HallSaver.hpp"
#include "battle/hall/HomeInvasionLessons.hpp"
#include "battle/hall/IdleHint.hpp"
#include "battle/views/ArmyBuilding.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "battle/views/ArmyPartyView.hpp"
#include "battle/views/BattleHint.hpp"
#include "battle/views/CardPicker.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/PowerBar.hpp"
#include "core/LangLibrary.hpp"
#include "core/cards/CardType.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/saturate.hpp"
#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/MapAsBackground.hpp"
#include "map/MapController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/exit_to_map.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/ICardDialogs.hpp"
#include "ui/Atlases.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/CarrouselMenu.hpp"
#include "ui/controls/CounterButton.hpp"
#include "screens/shell/DialogButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/effects/CardPointer.hpp"

#include <cmath>

namespace Alpha {
namespace {

using platform::Vector3;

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
    LoadCardsPicker();
    Gameplay* root = Gameplay::Instance();
    CentralButton* central = root != nullptr ? root->CentralButton() : nullptr;
    if (forcedInvasion) {
        LoadDeckModeStuff();
        if (central != nullptr) {
            central->Hide();
        }
        MoveLocal(*_startBattle, {-CENTRAL_BUTTON_OFFSET, 0, 0});
    } else if (GameSession::Current()->ArmyRest < 1) {
        LoadDeckModeStuff();
        if (central != nullptr) {
            platform::WeakHandle<CentralButton> button(central);
            central->SetType(CentralButton::Types::Map, [button] {
                if (CentralButton* live = button.Get()) {
                    MoveLocal(*live, {-CENTRAL_BUTTON_OFFSET, 0, 0});
                }
            });
        }
    } else {
        LoadArmyRest();
        platform::WeakHandle<ArmyHall> self(this);
        _rest->OnClose = [self] {
            ArmyHall* hall = self.Get();
            if (hall == nullptr) {
                return;
            }
            hall->_rest = nullptr;
            hall->LoadDeckModeStuff();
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
    _isManage = true;
    LoadCardsPicker();
    LoadArmyRest();
    Load();
}

void ArmyHall::LoadTutorialBattle() {
    World& world = GameSession::Current()->World();
    _region = _enemyRegion = &world.Home();
    _forcedInvasion = true;
    if (Gameplay* root = Gameplay::Instance(); root != nullptr && root->CentralButton() != nullptr) {
        root->CentralButton()->Hide();
    }
    _model = std::make_unique<BattleModel>(Help::Random());
    std::vector<Card> hand;
    for (CardType type : {CardType::Airplane, CardType::Machinegunman, CardType::Dog}) {
        hand.emplace_back(type, std::max(1, Profile().LoadCardLevel(CardsLibrary::Cards()[static_cast<std::size_t>(type)])));
    }
    _model->Open(30, std::move(hand), *_enemyRegion, true);
    Board& board = _model->Position();
    Army& enemy = board.Side(EnemySide);
    while (enemy.Hand.Count() > 0) {
        enemy.TakeFromHand(0);
    }
    for (CardType type : {CardType::Fox, CardType::Hater, CardType::Nurse}) {
        board.AddToHand(EnemySide, Card(type, 1));
    }
    enemy.Hero.SetHP(30);
    LoadBattleGUI(true);
    EnterBattleLayout(true);
    _model->SetBattleState(BattleModel::BattleState::PlayerTurn);
    Load();
    if (Gameplay* root = Gameplay::Instance()) {
        root->ShowMenuButton();
    }
}

void ArmyHall::Load() {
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
    Events::Instance().AddListener<CardZoneChangedEvent>(this, &ArmyHall::OnCardZoneChanged);
    _choreography.In();
}

void ArmyHall::BecomeOpenScreen() {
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

// Layout.

void ArmyHall::LoadCardsPicker() {
    _cards = &AddChildControl<CardPicker>(Object(), "CardsPicker", {0, 200 + Help::DisplayNotchTopOffset(), 0});
    _cards->Load();
}

void ArmyHall::LoadArmyRest() {
    _rest = &AddChildControl<ArmyRest>(Object(), "Rest", {0, -135, 0});
    _rest->Load();
    // The picker's cards only open their dialogs while the rest panel shows; the building's
    // hand stays hidden until the rest is bought off.
    ArmyHandView& hidden = AddChildControl<ArmyHandView>(Object(), "ManageHand", {0, -2000, 0});
    hidden.Load(_buildingArmy.Hand, true);
    hidden.Object().SetActive(false);
    _building = &AddChildControl<ArmyBuilding>(Object(), "ArmyBuilding", {0, 0, 0});
    _building->Bind(*_cards, hidden, _buildingArmy, nullptr, true);
}

void ArmyHall::LoadAttackButton() {
    Vector3 at = Object().transform().Position();
    if (Gameplay* root = Gameplay::Instance(); root != nullptr && root->CentralButton() != nullptr) {
        at = root->CentralButton()->transform().Position();
    }
    platform::SceneObject& object = platform::SceneObject::Create("Attack");
    object.SetParent(&Object(), false);
    object.transform().SetPosition(at + Vector3{CENTRAL_BUTTON_OFFSET, 0, 0});
    _startBattle = &object.AddComponent<KSpriteButton>();
    _startBattle->CollectionPath = Atlases::Gameplay;
    _startBattle->NormalSpritePath = "AttackButton";
    _startBattle->ClickSfx = SoundManager::GetClip("Audio/SFX/button_battle");
    _startBattle->Load();
    _startBattle->SetState(ButtonStates::Disabled());
    platform::WeakHandle<ArmyHall> self(this);
    _startBattle->OnPressed.Add([self](KButton&) {
        ArmyHall* hall = self.Get();
        if (hall == nullptr || hall->IsLocked || hall->_building == nullptr) {
            return;
        }
        hall->IsLocked = true;
        hall->_building->StartBattle([self] {
            if (ArmyHall* live = self.Get()) {
                live->StartBattleFromBuilding();
            }
        });
    });
}

void ArmyHall::LoadDeckModeStuff() {
    _playerHand = &AddChildControl<ArmyHandView>(Object(), "PlayerHand", {0, -200, -5});
    _playerHand->Load(_buildingArmy.Hand, true);
    _playerHand->SetMode(false);
    _playerViews = std::make_unique<ArmyViews>(true, nullptr, _playerHand, nullptr);
    _buildingArmy.SetView(_playerViews.get());
    LoadAttackButton();
    if (_building == nullptr) {
        _building = &AddChildControl<ArmyBuilding>(Object(), "ArmyBuilding", {0, 0, 0});
    }
    _building->Bind(*_cards, *_playerHand, _buildingArmy, _startBattle, false);
    platform::WeakHandle<ArmyHall> self(this);
    _playerHand->OnAutoBuild = [self] {
        if (ArmyHall* hall = self.Get(); hall != nullptr && hall->_building != nullptr) {
            hall->_building->AutoBuild({});
        }
    };
}

void ArmyHall::LoadBattleGUI(bool onlyBack) {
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
    _battleBack = &back.AddComponent<MapAsBackground>();
    _battleBack->MoveAround = false;
    _battleBack->StartBackground();
    back.SetParent(root != nullptr ? &root->Object() : &Object(), false);
    if (MapController* map = _battleBack->Map) {
        map->transform().SetPosition(map->transform().Position() - Help::ScreenCenter());
        if (MapRegion* region = map->RegionAt(_region->ViewId())) {
            map->SnapToRegion(*region, -1, false);
        }
    }
    if (!onlyBack) {
        LoadPowerBar();
    }
}

void ArmyHall::LoadPowerBar() {
    platform::SceneObject& bar = platform::SceneObject::Create("PowerBar");
    bar.SetParent(&Object(), false);
    bar.transform().SetPosition({Help::ScreenCenter().x,
                                 Help::TargetScreenMax().y - 35 + Help::DisplayNotchTopOffset(), -25});
    _powerBar = &bar.AddComponent<PowerBar>();
    _powerBar->SetValue(_model ? _model->Position().Side(PlayerSide).Power() : 3);
    _powerBar->Load();
}

void ArmyHall::LoadHeroes(int playerHP, int enemyHP) {
    (void)playerHP;
    (void)enemyHP;
    const Board& board = _model->Position();
    _playerHeroView = &AddChildControl<ArmyHeroView>(Object(), "PlayerHero", {-160, 110, -1});
    _playerHeroView->Load(board.Side(PlayerSide).Hero, nullptr);
    _enemyHeroView = &AddChildControl<ArmyHeroView>(Object(), "EnemyHero", {160, 110, -1});
    _enemyHeroView->Load(board.Side(EnemySide).Hero, _enemyRegion);
    _turnButton = &AddChildControl<TurnButton>(Object(), "TurnButton", {0, 110, -1});
    _turnButton->Load();
    platform::WeakHandle<ArmyHall> self(this);
    _turnButton->OnPressed.Add([self](KButton&) {
        if (ArmyHall* hall = self.Get()) {
            hall->OnTurnPressed();
        }
    });
}

// Hands, parties and heroes over the model's armies, with the views linked to the rules.
void ArmyHall::LoadArmies() {
    Board& board = _model->Position();
    LoadHeroes(board.Side(PlayerSide).Hero.HP(), board.Side(EnemySide).Hero.HP());
    _enemyHand = &AddChildControl<ArmyHandView>(Object(), "EnemyHand", {0, 550, -10});
    _enemyHand->transform().SetLocalRotation(platform::Quaternion::Euler({0, 0, 180}));
    _enemyHand->Load(board.Side(EnemySide).Hand, false);
    _enemyHand->Sort();
    _enemyParty = &AddChildControl<ArmyPartyView>(Object(), "EnemyParty", {0, 330, -3});
    _enemyParty->Load(board.Side(EnemySide).Party, false);
    // The hand takes its battle place below the party row before its cards arrive: the fan
    // glides each card to a point fixed when it is laid out, so a hand moved afterwards
    // would leave its cards standing over the party.
    _playerHand = &AddChildControl<ArmyHandView>(Object(), "PlayerHand", {0, -200, -5});
    _playerHand->SetMode(true);
    MoveLocal(*_playerHand, {0, BATTLE_HAND_OFFSET, 0});
    _playerHand->Load(board.Side(PlayerSide).Hand, true);
    _playerParty = &AddChildControl<ArmyPartyView>(Object(), "PlayerParty", {0, -130, -4});
    _playerParty->Load(board.Side(PlayerSide).Party, true);
    _playerViews = std::make_unique<ArmyViews>(true, _playerHeroView, _playerHand, _playerParty);
    _enemyViews = std::make_unique<ArmyViews>(false, _enemyHeroView, _enemyHand, _enemyParty);
    board.Side(PlayerSide).SetView(_playerViews.get());
    board.Side(EnemySide).SetView(_enemyViews.get());
    _input.BindAll();
    platform::WeakHandle<ArmyHall> self(this);
    for (const bool player : {true, false}) {
        (player ? _playerViews : _enemyViews)->OnPlayedByAI = [self, player](CardView& view) {
            if (ArmyHall* hall = self.Get()) {
                hall->_input.BindPartyCard(view, player);
            }
        };
    }
    _model->OnEnded = [self](bool won) {
        if (ArmyHall* hall = self.Get()) {
            hall->_outcome.OnEnded(won);
        }
    };
    _model->OnPlayerActionDone = [self](bool attack, bool turnGoesOn) {
        if (ArmyHall* hall = self.Get(); hall != nullptr && hall->_turnButton != nullptr) {
            HomeInvasionLessons::OnPlayerActionDone(attack, turnGoesOn, hall->_turnButton->transform().Position());
        }
    };
    _model->OnPlayerHeroHit = [](int damage) {
        Profile().SetDamageDealtToHeroes(
            SaturateToInt32(static_cast<std::int64_t>(Profile().DamageDealtToHeroes()) + damage));
    };
}

void ArmyHall::EnterBattleLayout(bool tutorial) {
    _isBattle = true;
    LoadPowerBar();
    LoadArmies();
    if (!tutorial) {
        LoadExitControl();
    }
}

void ArmyHall::LoadExitControl() {
    platform::SceneObject& object = platform::SceneObject::Create("ExitControl");
    object.SetParent(&Object(), false);
    const Vector3 center = Help::ScreenCenter();
    object.transform().SetPosition({center.x, center.y - Help::TargetScreenSize().y / 2,
                                    Object().transform().Position().z - 20});
    _exitControl = &object.AddComponent<ExitBattleControl>();
    _exitControl->Load();
    platform::WeakHandle<ArmyHall> self(this);
    _exitControl->ExitButton->OnPressed.Add([self](KButton&) {
        if (ArmyHall* hall = self.Get()) {
            hall->OnExitPressed();
        }
    });
    _exitControl->AutobattleButton->OnPressed.Add([self](KButton&) {
        if (ArmyHall* hall = self.Get()) {
            hall->OnAutoPressed();
        }
    });
    _exitControl->AnimateIn(0);
    _autoBattleLesson.Bind(*_exitControl);
}

// From army building into the battle: the picker has left. The HUD gives way to the battle's
// map, the attack button and the army's hand leave, and the battle's title and splash play
// before the battle is laid out; until then the hall is still army building with its hand,
// as a save made meanwhile records it.
void ArmyHall::StartBattleFromBuilding() {
    LoadBattleGUI(true);
    if (_startBattle != nullptr) {
        Animations::VerticalFlipOut(*_startBattle, 0.3f);
    }
    const platform::WeakHandle<ArmyHall> self(this);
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
    while (_buildingArmy.Hand.Count() > 0) {
        hand.push_back(*_buildingArmy.TakeFromHand(0));
    }
    _buildingArmy.SetView(nullptr);
    for (platform::Component* part : std::initializer_list<platform::Component*>{_playerHand, _cards, _building}) {
        if (part != nullptr) {
            platform::Destroy(&part->Object());
        }
    }
    _playerHand = nullptr;
    _cards = nullptr;
    _building = nullptr;
    if (_startBattle != nullptr) {
        platform::Destroy(&_startBattle->Object());
        _startBattle = nullptr;
    }
    _model = std::make_unique<BattleModel>(Help::Random());
    _model->Open(session.World().Home().TotalReputation(), std::move(hand), *_enemyRegion, HeroProtected());
    EnterBattleLayout(false);
    if (_isRaining) {
        if (Gameplay* root = Gameplay::Instance()) {
            root->StartCataclysmEffect();
        }
    }
    _model->SetBattleState(_forcedInvasion ? BattleModel::BattleState::EnemyTurn : BattleModel::BattleState::PlayerTurn);
    IsLocked = false;
    _shownState.reset();
    _choreography.In();
}

// The turn's presentation follows the model: the button, the bar, whose hand may play.
void ArmyHall::ShowTurn() {
    const BattleState state = State();
    const bool player = state == BattleState::PlayerTurn;
    const Army& mover = _model->Position().Side(player ? PlayerSide : EnemySide);
    if (_turnButton != nullptr) {
        _turnButton->Switch(player);
    }
    if (_powerBar != nullptr) {
        _powerBar->IsPlayer(player, mover.Power(), false);
        _powerBar->SetValue(mover.Power());
    }
    const int power = _model->Position().Side(PlayerSide).Power();
    for (CardView* view : _playerHand->Cards) {
        if (view->Card != nullptr) {
            view->SetAbleToPlay(player, view->Card->Data().Cost <= power);
        }
    }
    // A refresh after a played card draws the same turn again: only a turn handed over by
    // the enemy brings the attack lesson.
    if (player && _drawnTurn == BattleState::EnemyTurn) {
        HomeInvasionLessons::OnPlayerTurnCame(*_playerParty);
    }
    _drawnTurn = state;
    _idleHint.SetIdle(player);
    if (player && !HeroProtected()) {
        _autoBattleLesson.OnPlayerTurn(_model->Position().Side(PlayerSide).MaxPower);
    }
}

void ArmyHall::Update() {
    KGUI::Update();
    if (!_isBattle || !_model || _outcome.Ended()) {
        return;
    }
    const float seconds = platform::Engine::Get().Time().DeltaTime();
    _model->Update(seconds);
    if (_outcome.Ended()) {
        return;
    }
    if (_shownState != State()) {
        _shownState = State();
        ShowTurn();
    } else if (_powerBar != nullptr && !_model->Busy() && !_input.Dragging()) {
        const int side = State() == BattleState::PlayerTurn ? PlayerSide : EnemySide;
        const int power = _model->Position().Side(side).Power();
        if (_powerBar->Value() != power) {
            _powerBar->SetValue(power);
        }
    }
    // Only a beginner's manual turns get the hint; the tutorial battle has its own lessons.
    const bool beginner = !HeroProtected() && Profile().CardBattles() <= 1;
    _idleHint.Update(seconds, beginner && !_autoBattle.On() && State() == BattleState::PlayerTurn,
                     {&_playerHand->Cards, _playerHand->transform().Position(), _playerParty,
                      _turnButton->transform().Position(), Help::TargetScreenZero().x, Help::TargetScreenMax().x});
}

void ArmyHall::OnCardZoneChanged(const CardZoneChangedEvent& e) {
    _input.OnCardZoneChanged(e);
}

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
    if (_model && !_outcome.Ended() && State() == BattleState::PlayerTurn && !_model->Busy() && !_autoBattle.On()) {
        _model->EndTurn(PlayerSide);
    }
}

void ArmyHall::OnExitPressed() {
    if (!_model || _outcome.Ended()) {
        return;
    }
    if (_autoBattle.On() || State() == BattleState::EnemyTurn || _model->Busy()) {
        _model->ForceEnd();
    } else {
        _model->ForceEnd();
        _model->IsBattleEnded();
    }
    if (_exitControl != nullptr && _exitControl->Object().ActiveSelf()) {
        _exitControl->Close({});
    }
}

void ArmyHall::OnAutoPressed() {
    if (!_model || _outcome.Ended()) {
        return;
    }
    _autoBattle.Set(!_autoBattle.On());
    _model->SetAutoBattle(_autoBattle.On());
    if (_exitControl == nullptr) {
        return;
    }
    platform::WeakHandle<ArmyHall> self(this);
    _exitControl->Close([self] {
        ArmyHall* hall = self.Get();
        if (hall != nullptr && hall->_exitControl != nullptr) {
            if (KText* label = hall->_exitControl->AutobattleButton->Label()) {
                label->SetText(LangLibrary::GetText(hall->_autoBattle.On() ? "Battle.Manual" : "Battle.Auto"));
            }
        }
    });
}

// The back key.

IBackCatcher::BackAction ArmyHall::OnBackButtonPressed() {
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
        _model->OnEnded = {};
        _model->Position().Side(PlayerSide).SetView(nullptr);
        _model->Position().Side(EnemySide).SetView(nullptr);
    }
    _autoBattle.Set(false);
    KGUI::OnDestroy();
}

void ArmyHall::OnCardsUpdated(DialogResult result) {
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
