/*
 * Runs the gameplay scene from its root object. Awake creates the turn rules' parts and the
 * weather, and Start builds the head-up display on top of them and finally restores the saved
 * screen. Screens come from the factories in the installed neighbours; an empty factory is logged
 * and the scene carries on without that screen. The open screen and the card-pack splash are each
 * remembered as an interface pointer paired with a weak handle that tells whether it still lives.
 * Callbacks that may arrive late hold the root weakly and do nothing once it is gone.
 */
#include "screens/gameplay/Gameplay.hpp"

#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/VerticalSceneTranslator.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/GameplayHud.hpp"
#include "screens/gameplay/GameplayTurnParts.hpp"
#include "screens/gameplay/IArmyHall.hpp"
#include "screens/gameplay/exit_to_map.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/gameplay/hud/GameplayWeather.hpp"
#include "screens/gameplay/hud/TurnsCounter.hpp"
#include "screens/gameplay/ICardsSplashScreen.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "ui/controls/Counter.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KGUI.hpp"
#include "ui/controls/KSlicedSprite.hpp"

#include <string>
#include <utility>

namespace Alpha {
namespace {

// One set for the program, made on first use, so it can be filled before a gameplay root exists.
GameplayNeighbours& InstalledNeighbours() {
    static GameplayNeighbours neighbours;
    return neighbours;
}

// Both parameters are taken by value so that they live in the coroutine's frame during the wait; a
// reference would dangle after the caller returned.
platform::Routine InvokeAfter(std::function<void()> callback, float delay) {
    co_await platform::WaitSeconds(delay);
    if (callback) {
        callback();
    }
}

}  // namespace

void Gameplay::SetNeighbours(GameplayNeighbours neighbours) { InstalledNeighbours() = std::move(neighbours); }

const GameplayNeighbours& Gameplay::Neighbours() { return InstalledNeighbours(); }

Gameplay::Gameplay() : _hud(std::make_unique<GameplayHud>()) {}
Gameplay::~Gameplay() = default;

// The turn parts and the weather are made here because they need the root and its scene object.
// Rules() and the effect methods dereference them unchecked, so they may be called only after
// Awake.
void Gameplay::Awake() {
    SceneComponent::Awake();
    s_instance = this;
    _turnParts = std::make_unique<GameplayTurnParts>(*this);
    _weather = std::make_unique<GameplayWeather>(Object());
}

TurnRules& Gameplay::Rules() { return _turnParts->Rules(); }

void Gameplay::EndTurn(int lastAudienceRegion) { Rules().EndTurn(lastAudienceRegion); }

void Gameplay::CheckTurnConditions() { Rules().CheckTurnConditions(); }

void Gameplay::Start() {
    SceneComponent::Start();
    GameSession* session = GameSession::Current();
    Player& player = Player::RealPlayer();
    const bool scenario = session != nullptr && session->Scenario() != nullptr;
    player.SetCurrentState(scenario ? Player::SessionState::Scenario : Player::SessionState::Campaign);
    Object().transform().SetPosition(Help::ScreenCenter());

    // The buttons get closures over a weak handle instead of the root itself, so a press that
    // comes after the root's destruction is dropped. One helper makes the four closures from
    // member pointers.
    platform::WeakHandle<Gameplay> self(this);
    const auto forward = [self](void (Gameplay::*press)()) {
        return [self, press] {
            if (Gameplay* root = self.Get()) {
                (root->*press)();
            }
        };
    };
    _hud->Build(Object(), *this,
                {.Menu = forward(&Gameplay::GoBack),
                 .Consul = forward(&Gameplay::PressConsul),
                 .Avatar = forward(&Gameplay::PressAvatar),
                 .Coins = forward(&Gameplay::TapCoins)});

    if (const auto& refresh = Neighbours().RefreshQuests) {
        refresh();
    }
    // The leaders' data is loaded before the restore at the end of Start, so a screen reopened
    // there finds it ready.
    _turnParts->Leaders().LoadLeadersData();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMusic(MAP_MUSIC);
    }
    if (BackButtonHelper* back = BackButtonHelper::Instance()) {
        back->Add(this);
    }
    // This stays last: a reopened screen may show or hide panels and ask for counter positions,
    // which needs the display built above.
    _restore.Restore();
}

void Gameplay::LoadSave(bool tutorialStart) { _restore.LoadSave(tutorialStart); }

// The steps are independent of one another: without a map factory, or without a session, no map is
// made, but the button is still reset, the music chosen and the card packs opened.
void Gameplay::OpenWorldMap(bool endTurn, int lastAudienceRegion, bool animateIn, bool skipCards) {
    const GameplayNeighbours& slots = Neighbours();
    GameSession* session = GameSession::Current();
    if (!slots.Map) {
        platform::Log::Error("Gameplay: the world map is not built yet; the HUD stays up without it");
    } else if (session != nullptr) {
        slots.Map(Object(), session->World(), endTurn, lastAudienceRegion, animateIn);
    }
    // The turn values were already passed to the map as arguments. Clearing them on the button
    // afterwards keeps a later press from handing over the same turn again.
    if (Alpha::CentralButton* central = CentralButton()) {
        central->NextTurn = false;
        central->LastAudienceRegion = -1;
    }
    if (session != nullptr && session->Scenario() == nullptr && slots.CheckQuests) {
        slots.CheckQuests();
    }
    // Music that was already chosen is left alone; without a session UpdateMusic changes nothing
    // and the choice stays open.
    if (_music.Bgm() == GameplayMusic::BGM::None) {
        UpdateMusic();
    }
    if (!skipCards) {
        LoadCardsSplash();
    }
}

// Works as a chain through the closing callback. With two packs the first call stores 1 and shows
// a splash; closing it calls this method again, which stores 0 and shows the second; closing that
// one finds 0 and ends the chain.
void Gameplay::LoadCardsSplash() {
    Player& player = Player::RealPlayer();
    if (player.CardPacks() <= 0) {
        // Also brings a negative count back to 0.
        player.SetCardPacks(0);
        return;
    }
    // Only one splash may be open, and a request made meanwhile takes no pack.
    if (CardsSplash() != nullptr) {
        return;
    }
    ICardsSplashScreen* splash = NewCardsSplash();
    if (splash == nullptr) {
        return;
    }
    // The pack is taken off only once a splash exists, so a missing factory costs the player
    // nothing.
    player.SetCardPacks(player.CardPacks() - 1);
    splash->Load(10);
    platform::WeakHandle<Gameplay> self(this);
    splash->Show(true, [self](DialogResult) {
        Gameplay* root = self.Get();
        if (root == nullptr) {
            return;
        }
        // The closing splash object may still be alive here. Unless it is forgotten first, the
        // next call would take it for an open splash and the chain would stop.
        root->SetCardsSplash(nullptr);
        root->LoadCardsSplash();
        // The cast yields null for another screen and for no screen, so only an open army hall is
        // told. This happens after every closed pack, not just the last.
        if (auto* hall = dynamic_cast<IArmyHall*>(root->RootControl())) {
            hall->OnCardsUpdated(DialogResult::Positive);
        }
    });
}

ICardsSplashScreen* Gameplay::NewCardsSplash() {
    const GameplayNeighbours::CardsSplashFactory& factory = Neighbours().CardsSplash;
    if (!factory) {
        platform::Log::Error("Gameplay: the card-pack splash is not built yet; no pack is opened");
        return nullptr;
    }
    ICardsSplashScreen* splash = factory(Object());
    // Registered before it is returned, so CardsSplash() already reports it while the caller loads
    // and shows it. A null answer from the factory clears the registration.
    SetCardsSplash(splash);
    return splash;
}

// The caller gets a reference and cannot be told of a failure, so the turn parts supply a
// substitute when no splash can be made.
ICardsSplash& Gameplay::CreateCardsSplash() {
    if (ICardsSplashScreen* splash = NewCardsSplash()) {
        return *splash;
    }
    return _turnParts->MissingCardsSplash();
}

RoutedScreen Gameplay::CreateScreen(const GameplayNeighbours::ScreenFactory& factory, const char* what) {
    if (!factory) {
        platform::Log::Error(std::string("Gameplay: the ") + what + " is not built yet; the HUD stays up");
        return {};
    }
    return factory(Object());
}

void Gameplay::ExitToMap(bool endTurn, int lastAudienceRegion) { Help::ExitToMap(endTurn, lastAudienceRegion); }

// The hall must not appear over the old screen, so opening is wrapped in a closure that the open
// screen receives in its Close call. With no live screen the closure runs at once.
void Gameplay::OpenArmyManagement(std::function<void()> onOpened) {
    platform::WeakHandle<Gameplay> self(this);
    const auto open = [self, onOpened = std::move(onOpened)] {
        Gameplay* root = self.Get();
        if (root == nullptr) {
            return;
        }
        RoutedScreen screen = root->CreateScreen(Neighbours().ArmyHall, "army hall");
        // Null for an empty slot as well as for a screen that is not an army hall; `onOpened` is
        // then not called.
        auto* hall = dynamic_cast<IArmyHall*>(screen.State);
        if (hall == nullptr) {
            return;
        }
        screen.Control->Object().transform().SetPosition(Help::ScreenCenter());
        hall->LoadManage();
        if (onOpened) {
            onOpened();
        }
    };
    if (IGameState* screen = RootControl()) {
        screen->Close(open);
    } else {
        open();
    }
}

// An empty slot counts as not able to open.
bool Gameplay::IsBrokersBoardAbleToOpen() const {
    const auto& able = Neighbours().BrokersBoardAbleToOpen;
    return able && able();
}

void Gameplay::ShowPanels() {
    ShowTopPanel();
    ShowBottomPanel();
}

void Gameplay::PressConsul() { _presses.PressConsul(); }
void Gameplay::PressAvatar() { _presses.PressAvatar(); }
void Gameplay::TapCoins() { _presses.TapCoins(); }

Alpha::CentralButton* Gameplay::CentralButton() const { return _hud->CentralButton(); }
CounterButton* Gameplay::Consul() const { return _hud->Consul(); }
CounterButton* Gameplay::AvatarButton() const { return _hud->AvatarButton(); }
KSlicedSprite* Gameplay::TopPanel() const { return _hud->TopPanel(); }

// The offer is placed on the top panel beside the money counter, so without either of them the
// answer is false and the offer's rule is not consulted.
bool Gameplay::ShowVungleButtonIfAble() {
    KSlicedSprite* panel = _hud->TopPanel();
    Counter* money = _hud->Money();
    return panel != nullptr && money != nullptr && _vungle.ShowVungleButtonIfAble(*panel, *money);
}

void Gameplay::ShowTopPanel() { _hud->ShowTopPanel(); }
void Gameplay::HideTopPanel() { _hud->HideTopPanel(); }
void Gameplay::ShowBottomPanel() { _hud->ShowBottomPanel(); }
void Gameplay::HideBottomPanel() { _hud->HideBottomPanel(); }
void Gameplay::ShowBack(std::function<void()> callback) { _hud->ShowBack(std::move(callback)); }
void Gameplay::HideBack() { _hud->HideBack(); }
// The video button belongs to the offer and not to the display, so it is removed separately.
// ShowGui does not bring it back; that takes another ShowVungleButtonIfAble.
void Gameplay::HideGui() {
    _hud->HideGui();
    HideVungleButton();
}
void Gameplay::ShowGui() { _hud->ShowGui(); }
void Gameplay::ShowMenuButton() { _hud->ShowMenuButton(); }
bool Gameplay::TopPanelHidden() const { return _hud->TopPanelHidden(); }

namespace {

// A missing control answers the origin, which a caller cannot tell from a control that really
// stands there.
platform::Vector3 PositionOf(const platform::Component* control) {
    return control != nullptr ? control->Object().transform().Position() : platform::Vector3{};
}

}  // namespace

platform::Vector3 Gameplay::CoinsPosition() const { return PositionOf(_hud->Coins()); }
platform::Vector3 Gameplay::MoneyPositon() const { return PositionOf(_hud->Money()); }
platform::Vector3 Gameplay::TurnsPositon() const { return PositionOf(_hud->Turns()); }

void Gameplay::IncreaseTurnsEffect() {
    if (TurnsCounter* turns = _hud->Turns()) {
        turns->IncreaseEffect();
    }
}

void Gameplay::UpdateMusic() {
    if (const GameSession* session = GameSession::Current()) {
        _music.UpdateMusic(session->World());
    }
}

void Gameplay::StartCataclysmEffect() { _weather->StartCataclysmEffect(); }
void Gameplay::StopCataclysmEffect() { _weather->StopCataclysmEffect(); }
void Gameplay::StartPlagueEffect() { _weather->StartPlagueEffect(); }
void Gameplay::StopPlagueEffect() { _weather->StopPlagueEffect(); }
void Gameplay::StartWarEffect() { _weather->StartWarEffect(); }
void Gameplay::StopWarEffect() { _weather->StopWarEffect(); }
void Gameplay::StopAllEffects() { _weather->StopAllEffects(); }

void Gameplay::OnDestroy() {
    // Takes back the registration made in Start, so the helper does not go on offering the back
    // key to a destroyed root.
    if (BackButtonHelper* back = BackButtonHelper::Existing()) {
        back->Free(this);
    }
    SceneComponent::OnDestroy();
}

// Stores the same screen twice: the KGUI handle notices its destruction, the plain pointer gives
// access to its state methods. The plain pointer may be used only while the handle is alive, which
// RootControl checks. A rejected screen leaves the previous one in place.
void Gameplay::SetRootControl(IGameState& screen) {
    KGUI* control = dynamic_cast<KGUI*>(&screen);
    if (control == nullptr) {
        platform::Log::Error("Gameplay: a routed screen that is not a control cannot be the open screen");
        return;
    }
    _rootControl = control;
    _rootState = &screen;
    // Stays true when the screen is destroyed. That is how RootControlLocked tells "no screen yet"
    // (not locked) from "screen gone" (locked), although the handle is empty in both cases.
    _hadRootControl = true;
}

IGameState* Gameplay::RootControl() const { return _rootControl ? _rootState : nullptr; }

bool Gameplay::RootControlLocked() const {
    if (!_hadRootControl) {
        return false;
    }
    const KGUI* control = _rootControl.Get();
    return control == nullptr || control->IsLocked;
}

ICardsSplashScreen* Gameplay::CardsSplash() const { return _cardsSplashObject ? _cardsSplash : nullptr; }

// Follows the same pairing as the open screen, with the handle on the splash's component side.
// Null clears both; a splash that is no component would leave the handle empty, and CardsSplash()
// would answer null.
void Gameplay::SetCardsSplash(ICardsSplashScreen* splash) {
    _cardsSplash = splash;
    _cardsSplashObject = dynamic_cast<platform::Component*>(splash);
}

void Gameplay::SaveRootState() {
    GameSession* session = GameSession::Current();
    if (session == nullptr) {
        return;
    }
    if (IGameState* screen = RootControl()) {
        screen->SaveState(*session);
    }
    ICardsSplashScreen* splash = CardsSplash();
    // Written with either value, while the splash's own values follow only when it is true.
    session->AddValue("UnlockCards", SerializableValue(splash != nullptr));
    if (splash != nullptr) {
        splash->SaveState(*session);
    }
}

void Gameplay::DelayedInvoke(std::function<void()> callback, float delay) {
    StartRoutine(InvokeAfter(std::move(callback), delay));
}

// An empty action means the key is ignored. Dialogs count both when waiting in the pool and when
// on screen, since either would be in the way of the exit dialog.
IBackCatcher::BackAction Gameplay::OnBackButtonPressed() {
    const DialogsPool* pool = DialogsPool::Current();
    const bool dialogs = pool != nullptr && (pool->Count() > 0 || pool->CurrentDialog() != nullptr);
    // A root that comes with a scene switch (a new game from the result screen) hears the
    // key only once the switch is over: the exit dialog would wait for its end and be lost.
    const SceneTranslatorManager* switcher = SceneTranslatorManager::Instance();
    const bool switching = switcher != nullptr && switcher->TransitionInProgress();
    if (dialogs || switching || RootControlLocked()) {
        return {};
    }
    return [this] { GoBack(); };
}

// Only puts the question; the leaving happens in the answer's callback, by which time the root may
// be gone.
void Gameplay::GoBack() {
    DialogsPool* pool = DialogsPool::Current();
    if (pool == nullptr) {
        platform::Log::Error("Gameplay: no dialog pool for the exit dialog");
        return;
    }
    platform::WeakHandle<Gameplay> self(this);
    PopupDialog& dialog = Dialogs::ExitGame([self](DialogResult result) {
        Gameplay* root = self.Get();
        if (root == nullptr || result != DialogResult::Positive) {
            return;
        }
        TutorialHand::DestroyHand();
        // Saving must precede the scene switch, while the open screen and the splash still exist
        // to write their values.
        root->SaveRootState();
        if (SceneTranslatorManager* switcher = SceneTranslatorManager::Instance()) {
            switcher->SwitchScene("MainMenu", std::make_shared<VerticalSceneTranslator>(0.0f));
        }
    });
    pool->ShowDialog(dialog);
}

}  // namespace Alpha
