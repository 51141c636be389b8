#include "screens/gameplay/Gameplay.hpp"

#include "core/session/GameSession.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/VerticalSceneTranslator.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/GameplayTurnParts.hpp"
#include "screens/gameplay/ICardsSplashScreen.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "ui/controls/KGUI.hpp"

#include <string>
#include <utility>

namespace Alpha {
namespace {

GameplayNeighbours& InstalledNeighbours() {
    static GameplayNeighbours neighbours;
    return neighbours;
}

platform::Routine InvokeAfter(std::function<void()> callback, float delay) {
    co_await platform::WaitSeconds(delay);
    if (callback) {
        callback();
    }
}

}  // namespace

void Gameplay::SetNeighbours(GameplayNeighbours neighbours) { InstalledNeighbours() = std::move(neighbours); }

const GameplayNeighbours& Gameplay::Neighbours() { return InstalledNeighbours(); }

Gameplay::Gameplay() = default;
Gameplay::~Gameplay() = default;

void Gameplay::Awake() {
    SceneComponent::Awake();
    s_instance = this;
    _turnParts = std::make_unique<GameplayTurnParts>(*this);
}

TurnRules& Gameplay::Rules() { return _turnParts->Rules(); }

void Gameplay::EndTurn(int lastAudienceRegion) { Rules().EndTurn(lastAudienceRegion); }

void Gameplay::CheckTurnConditions() { Rules().CheckTurnConditions(); }

void Gameplay::OnDestroy() {
    if (BackButtonHelper* back = BackButtonHelper::Existing()) {
        back->Free(this);
    }
    SceneComponent::OnDestroy();
}

void Gameplay::SetRootControl(IGameState& screen) {
    KGUI* control = dynamic_cast<KGUI*>(&screen);
    if (control == nullptr) {
        platform::Log::Error("Gameplay: a routed screen that is not a control cannot be the open screen");
        return;
    }
    _rootControl = control;
    _rootState = &screen;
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
    session->AddValue("UnlockCards", SerializableValue(splash != nullptr));
    if (splash != nullptr) {
        splash->SaveState(*session);
    }
}

void Gameplay::DelayedInvoke(std::function<void()> callback, float delay) {
    StartRoutine(InvokeAfter(std::move(callback), delay));
}

IBackCatcher::BackAction Gameplay::OnBackButtonPressed() {
    const DialogsPool* pool = DialogsPool::Current();
    const bool dialogs = pool != nullptr && (pool->Count() > 0 || pool->CurrentDialog() != nullptr);
    if (dialogs || RootControlLocked()) {
        return {};
    }
    return [this] { GoBack(); };
}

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
        root->SaveRootState();
        if (SceneTranslatorManager* switcher = SceneTranslatorManager::Instance()) {
            switcher->SwitchScene("MainMenu", std::make_shared<VerticalSceneTranslator>(0.0f));
        }
    });
    pool->ShowDialog(dialog);
}

}  // namespace Alpha
