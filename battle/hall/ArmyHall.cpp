#include "battle/hall/ArmyHall.hpp"

#include "battle/controls/ArmyRest.hpp"
#include "battle/controls/ExitBattleControl.hpp"
#include "battle/controls/TurnButton.hpp"
#include "battle/hall/HomeInvasionLessons.hpp"
#include "battle/hall/IdleHint.hpp"
#include "battle/hall/SavedHall.hpp"
#include "battle/rules/BattleResult.hpp"
#include "battle/views/ArmyBuilding.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "battle/views/ArmyPartyView.hpp"
#include "battle/views/BattleHint.hpp"
#include "battle/views/CardPicker.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/PowerBar.hpp"
#include "battle/views/battle_effects.hpp"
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
#include "game/root/SceneController.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/quest_button.hpp"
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
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/ICardDialogs.hpp"
#include "screens/shell/LikeItDialog.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/TutorialHand.hpp"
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

platform::Routine CallbackCoroutine(float delay, std::function<void()> callback) {
    co_await platform::WaitSeconds(delay);
    if (callback) {
        callback();
    }
}

void SetTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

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
    AnimateIn();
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
    if (onlyBack) {
        return;
    }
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
            hall->OnBattleEnded(won);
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
    LoadBattleGUI(false);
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

// From army building into the battle: the picker has left.
void ArmyHall::StartBattleFromBuilding() {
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
    AnimateIn();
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
    if (!_isBattle || !_model || _battleEnded) {
        return;
    }
    const float seconds = platform::Engine::Get().Time().DeltaTime();
    _model->Update(seconds);
    if (_battleEnded) {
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
    if (_model && !_battleEnded && State() == BattleState::PlayerTurn && !_model->Busy() && !_autoBattle.On()) {
        _model->EndTurn(PlayerSide);
    }
}

void ArmyHall::OnExitPressed() {
    if (!_model || _battleEnded) {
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
    if (!_model || _battleEnded) {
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

// Opening and closing animations.

void ArmyHall::AnimateIn() {
    float d = 0;
    if (_startBattle != nullptr) {
        Animations::VerticalFlipIn(*_startBattle, 0.5f);
    }
    if (_cards != nullptr) {
        d = _cards->AnimateIn();
    }
    if (_rest != nullptr) {
        d += 0.1f;
        _rest->AnimateIn(d);
    }
    if (_playerParty != nullptr) {
        d += 0.1f;
        _playerParty->AnimateIn(d, {});
        d += 0.1f;
        _enemyParty->AnimateIn(d, {});
    }
    if (_playerHeroView != nullptr) {
        Animations::HorizontalFlipIn(*_playerHeroView, d + 0.1f);
        d += 0.2f;
        Animations::HorizontalFlipIn(*_enemyHeroView, d);
        d += 0.1f;
        Animations::HorizontalFlipIn(*_turnButton, d);
    }
    if (_powerBar != nullptr) {
        d += 0.1f;
        Animations::VerticalFlipIn(*_powerBar, d);
    }
    if (_playerHand != nullptr) {
        d += 0.1f;
        _playerHand->AnimateIn(d, {});
    }
    if (_enemyHand != nullptr) {
        d += 0.1f;
        _enemyHand->AnimateIn(d, {});
    }
    if (_exitControl != nullptr) {
        _exitControl->AnimateIn(d + 0.1f);
    }
    TutorialHand::DestroyHand();
    OnTranslatorFinished();
}

void ArmyHall::OnTranslatorFinished() {
    if (!_isBattle) {
        Help::QuestControlButtonVisible(true);
    }
    GameSession& session = *GameSession::Current();
    if (!_isManage && !_isBattle && !session.LikeItOfferDismissed && session.BattlesCount == 1 &&
        !Profile().IsApplicationLiked()) {
        if (DialogsPool* pool = DialogsPool::Current()) {
            pool->ShowDialog(LikeItDialog::Create([](DialogResult) {
                if (GameSession* live = GameSession::Current()) {
                    live->LikeItOfferDismissed = true;
                }
            }));
        }
    }
    SetTouch(true);
    if (_isBattle && Profile().HomeInvasionTutorialStep() == 0 && _powerBar != nullptr) {
        TutorialControl& tutorial = TutorialControl::Instance();
        tutorial.AddStep(63, true, std::nullopt, false, {}, {});
        tutorial.AddStep(58, true, _powerBar->transform().Position(), false, {}, {});
        tutorial.AddStep(59, true, _enemyHeroView->transform().Position() + Vector3{0, 90, 0}, true, {}, {});
        const Vector3 third = _playerHand->Cards.size() > 2 ? _playerHand->Cards[2]->transform().Position()
                                                            : _playerHand->transform().Position();
        tutorial.AddStep(60, true, third + Vector3{0, 70, 0}, true, {}, [] { TutorialHand::DestroyHand(); });
    }
}

void ArmyHall::AnimateOut(std::function<void()> callback) {
    float d = 0;
    if (_exitControl != nullptr) {
        _exitControl->AnimateOut(0);
        d = 0.1f;
    }
    if (_cards != nullptr) {
        d += _cards->AnimateOut({});
    }
    if (_enemyParty != nullptr) {
        d += _enemyParty->AnimateOut(d, {});
        d += _playerParty->AnimateOut(d, {});
    }
    if (_playerHeroView != nullptr) {
        Animations::VerticalFlipOut(*_playerHeroView, d + 0.1f);
        d += 0.2f;
        Animations::VerticalFlipOut(*_enemyHeroView, d);
        d += 0.1f;
        Animations::VerticalFlipOut(*_turnButton, d);
    }
    if (_rest != nullptr) {
        d += 0.1f;
        _rest->AnimateOut(d);
        _rest = nullptr;
    }
    if (_startBattle != nullptr) {
        Animations::VerticalFlipOut(*_startBattle, d);
    }
    if (_powerBar != nullptr) {
        d += 0.1f;
        Animations::HorizontalFlipOut(*_powerBar, d);
    }
    if (_playerHand != nullptr) {
        d = _playerHand->AnimateOut(d, {});
    }
    if (_enemyHand != nullptr) {
        d = _enemyHand->AnimateOut(d, {});
    }
    (void)StartRoutine(CallbackCoroutine(d + 0.3f, std::move(callback)));
}

void ArmyHall::Close(std::function<void()> callBack) {
    IsLocked = true;
    platform::WeakHandle<ArmyHall> self(this);
    AnimateOut([self, callBack = std::move(callBack)] {
        ArmyHall* hall = self.Get();
        if (callBack) {
            callBack();
        }
        if (hall == nullptr) {
            return;
        }
        if (hall->_isBattle) {
            hall->FadeBackIn();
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

// The end of the battle and the result.

void ArmyHall::OnBattleEnded(bool won) {
    if (_battleEnded) {
        return;
    }
    ShowResult(won, true);
}

void ArmyHall::ShowResult(bool won, bool applyEffects) {
    SetTouch(false);
    IsLocked = true;
    _battleEnded = true;
    _battleResult = won;
    _autoBattle.Set(false);
    if (Gameplay* root = Gameplay::Instance()) {
        root->StopCataclysmEffect();
    }
    if (_exitControl != nullptr && won) {
        _exitControl->Object().SetActive(false);
    }
    GameSession& session = *GameSession::Current();
    Region& region = *_region;
    const bool tutorial = HeroProtected();
    bool tutorialDue = false;
    if (applyEffects && !_effectsApplied) {
        const BattleResult::Battle battle{region, _forcedInvasion, tutorial};
        tutorialDue = won ? BattleResult::Win(session, Profile(), battle) : BattleResult::Loose(session, Profile(), battle);
        _effectsApplied = true;
    }
    const bool defence = _forcedInvasion && region.State == Region::States::Owned;
    platform::WeakHandle<ArmyHall> self(this);
    AnimateOut([self, won, defence, tutorialDue, tutorial] {
        ArmyHall* hall = self.Get();
        if (hall == nullptr) {
            return;
        }
        SetTouch(true);
        if (hall->_exitControl != nullptr) {
            hall->_exitControl->Object().SetActive(false);
        }
        PlayBattleSound(won ? "Audio/SFX/level_success" : "Audio/SFX/level_failed");
        std::string description;
        if (won) {
            description = LangLibrary::GetText(defence ? "War.DefendedText" : "Battle.WinText");
            const std::string::size_type at = description.find("{0}");
            if (at != std::string::npos) {
                description.replace(at, 3, hall->_region->Name());
            }
        } else {
            description = LangLibrary::GetText("Battle.LooseText");
        }
        hall->_result.Show(hall->Object(), won ? "BattleWin" : "BattleLost",
                           LangLibrary::GetText(won ? "Battle.WinTitle" : "Battle.LooseTitle"), description);
        (void)hall->StartRoutine(CallbackCoroutine(RESULT_TIME, [self] {
            if (ArmyHall* live = self.Get()) {
                live->CloseResult();
            }
        }));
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

void ArmyHall::CloseResult() {
    platform::WeakHandle<ArmyHall> self(this);
    _result.Hide([self] {
        ArmyHall* hall = self.Get();
        if (hall == nullptr) {
            return;
        }
        Gameplay* root = Gameplay::Instance();
        if (root == nullptr) {
            platform::Destroy(&hall->Object());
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
            const int region = hall->_forcedInvasion ? hall->_region->ViewId() : -1;
            root->OpenWorldMap(true, region, true, false);
        }
        hall->FadeBackIn();
        platform::Destroy(&hall->Object());
    });
}

// The gameplay backdrop comes back over the battle's map, which then goes. The map is the
// root's child, not the hall's, so it outlives the hall for the fade; it goes on the
// root's clock, since a later fade of the backdrop drops the earlier one's completion. The
// world map keeps the backdrop away: brought in after the map has opened, it would cover it.
void ArmyHall::FadeBackIn() {
    Gameplay* root = Gameplay::Instance();
    if (root == nullptr) {
        return;
    }
    if (GameSession* session = GameSession::Current(); session == nullptr || session->State != GameSession::States::Map) {
        root->ShowBack({});
    }
    platform::WeakHandle<MapAsBackground> back(_battleBack);
    _battleBack = nullptr;
    root->DelayedInvoke(
        [back] {
            if (MapAsBackground* live = back.Get()) {
                platform::Destroy(&live->Object());
            }
        },
        BACK_FADE_TIME);
}

// Save and restore.

void ArmyHall::SaveState(GameSession& session) {
    session.AddValue("BattleEnded", _battleEnded);
    if (_battleEnded) {
        session.AddValue("Region", _region->ViewId());
        session.AddValue("BattleResult", _battleResult);
        session.AddValue("ForcedInvasion", _forcedInvasion);
        session.AddValue("EffectsApplied", _effectsApplied);
        return;
    }
    session.AddValue("IsManage", _isManage);
    if (!_isBattle && _cards != nullptr) {
        session.AddValue("Faction", _cards->Factions != nullptr ? _cards->Factions->SelectedId() : 0);
        session.AddValue("Card", _cards->CardsMenu != nullptr ? _cards->CardsMenu->SelectedId() : 0);
    }
    if (_isManage) {
        return;
    }
    session.AddValue("Region", _region->ViewId());
    session.AddValue("EnemyRegion", _enemyRegion->ViewId());
    session.AddValue("IsBattle", _isBattle);
    session.AddValue("ForcedInvasion", _forcedInvasion);
    if (_isBattle && _model) {
        _model->SaveState(session);
        session.AddValue("IsRaining", _isRaining);
        return;
    }
    session.AddValue("IsRest", _rest != nullptr);
    if (_rest == nullptr) {
        session.AddValue("CardsTook", _building != nullptr ? _building->CardsTook() : 0);
        _buildingArmy.Hand.SaveState(session, std::string(Army::PLAYER));
    }
}

void ArmyHall::LoadState(GameSession& session) {
    const std::optional<SavedHall> saved = SavedHall::Read(session, session.World());
    if (!saved) {
        DropSavedBattle();
        return;
    }
    Restore(*saved, session);
}

void ArmyHall::DropSavedBattle() {
    platform::Log::Error("The saved battle could not be read; the map opens instead.");
    if (GameSession* session = GameSession::Current()) {
        session->State = GameSession::States::Map;
    }
    BecomeOpenScreen();
    // Loaded as it stands, so that its first frame does not open it as a battle.
    KGUI::Load();
    Help::ExitToMap(false, -1);
}

void ArmyHall::Restore(const SavedHall& saved, GameSession& session) {
    World& world = session.World();
    auto select = [this, &saved] {
        if (_cards != nullptr && _cards->Factions != nullptr) {
            _cards->Factions->SetSelection(saved.Faction);
        }
        if (_cards != nullptr && _cards->CardsMenu != nullptr) {
            _cards->CardsMenu->SetSelection(saved.Card);
        }
    };
    switch (saved.Form) {
    case SavedHall::Mode::Finished:
        _region = _enemyRegion = &world.Regions[static_cast<std::size_t>(saved.Region)];
        _forcedInvasion = saved.ForcedInvasion;
        _effectsApplied = saved.EffectsApplied;
        _isBattle = true;
        LoadBattleGUI(true);
        GameSession::Current()->State = GameSession::States::Army;
        BecomeOpenScreen();
        KGUI::Load();
        ShowResult(saved.BattleResult, !saved.EffectsApplied);
        return;
    case SavedHall::Mode::Management:
        LoadManage();
        select();
        return;
    case SavedHall::Mode::Building: {
        Region& region = world.Regions[static_cast<std::size_t>(saved.Region)];
        LoadBattle(region, saved.ForcedInvasion, &world.Regions[static_cast<std::size_t>(saved.EnemyRegion)]);
        select();
        if (saved.IsRest || _building == nullptr || _rest != nullptr) {
            return;
        }
        CardsCollection hand{CardsCollection::Type::Hand};
        if (!hand.LoadState(session, std::string(Army::PLAYER))) {
            platform::Log::Error("Saved battle: the army's hand could not be read; it starts empty.");
            return;
        }
        for (int i = 0; i < hand.Count(); ++i) {
            Card card = *hand.At(i);
            const int faction = card.Data().Faction;
            if (faction >= 0 && faction < CardPicker::FactionCount) {
                _cards->Reputation[static_cast<std::size_t>(faction)] -= card.Data().Cost;
            }
            _buildingArmy.AddToHand(std::move(card));
        }
        _building->Bind(*_cards, *_playerHand, _buildingArmy, _startBattle, false);
        _building->SetCardsTook(saved.CardsTook);
        _cards->RecalculateCardsAvailability();
        _cards->UpdateReputation(_cards->Factions != nullptr ? _cards->Factions->SelectedId() : 0);
        return;
    }
    case SavedHall::Mode::Battle: {
        _region = &world.Regions[static_cast<std::size_t>(saved.Region)];
        _enemyRegion = &world.Regions[static_cast<std::size_t>(saved.EnemyRegion)];
        _forcedInvasion = saved.ForcedInvasion;
        _model = std::make_unique<BattleModel>(Help::Random());
        _model->Open(1, {}, *_enemyRegion, HeroProtected());
        if (!_model->LoadState(session)) {
            _model.reset();
            DropSavedBattle();
            return;
        }
        _isBattle = true;
        LoadBattleGUI(false);
        LoadArmies();
        if (HeroProtected()) {
            if (Gameplay* root = Gameplay::Instance()) {
                root->ShowMenuButton();
            }
        } else {
            LoadExitControl();
        }
        _isRaining = saved.IsRaining;
        if (_isRaining) {
            if (Gameplay* root = Gameplay::Instance()) {
                root->StartCataclysmEffect();
            }
        }
        if (State() == BattleState::EnemyTurn && _powerBar != nullptr) {
            _powerBar->IsPlayer(false, _model->Position().Side(EnemySide).Power(), true);
        }
        return;
    }
    }
}

}  // namespace Alpha
