/*
 * Brings the gameplay root back to the screen named by the current session's state, falling back
 * to the world map when that throws. Restore wraps LoadSave, which rebuilds the screen first and
 * only then hands over to a saved card splash or checks the turn conditions. The screen being
 * rebuilt is kept in a weak handle shared by these steps: the failure path destroys it, and the
 * splash step looks in it for an army hall. It must therefore stay set until both are done.
 */
#include "screens/gameplay/GameplayRestore.hpp"

#include "core/events/ConsulStateEvent.hpp"
#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/turn/current_session.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/GameplayTurnParts.hpp"
#include "screens/gameplay/IArmyHall.hpp"
#include "screens/gameplay/ICardsSplashScreen.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "ui/controls/KGUI.hpp"

#include <exception>
#include <string>

namespace Alpha {
namespace {

void RaiseConsulState(bool isBrokersBoard, const ButtonStates& state) {
    Events::Instance().Raise(ConsulStateEvent(isBrokersBoard, state));
}

}  // namespace

void GameplayRestore::Restore() {
    // The try covers the splash and the turn conditions as well as the screen, so a throw from any
    // of them ends on the map.
    try {
        LoadSave(Player::RealPlayer().HomeInvasionTutorialEnabled());
    } catch (const std::exception& error) {
        platform::Log::Error(std::string(Gameplay::RESTORE_FAILED) + " (" + error.what() + ")");
        // Empty when the failure came before a screen was recorded; then there is nothing to
        // destroy and the map still opens.
        if (KGUI* loading = _loading.Get()) {
            platform::Destroy(&loading->Object());
        }
        _root.ShowTopPanel();
        _root.ShowBottomPanel();
        _root.ShowBack({});
        _root.OpenWorldMap(false, -1, false, false);
        RaiseConsulState(true, ButtonStates::Normal());
    }
    _loading.Reset();
}

void GameplayRestore::LoadSave(bool tutorialStart) {
    GameSession& session = RequireCurrentSession();
    if (tutorialStart) {
        // Written into the session before the switch reads it: a session saved on Map, for
        // example, takes the Army case when the tutorial starts.
        session.State = GameSession::States::Army;
    }
    RestoreScreen(session, tutorialStart);
    const SerializableValue* unlockCards = session.StateValues.Find("UnlockCards");
    // A missing key counts as false. When the flag is set, the hand-over replaces the turn check,
    // which is skipped even if no splash could be made.
    if (unlockCards != nullptr && unlockCards->As<bool>()) {
        HandOverCards(session);
        return;
    }
    if (session.State != GameSession::States::Result) {
        _root.CheckTurnConditions();
    }
}

void GameplayRestore::RestoreScreen(GameSession& session, bool tutorialStart) {
    const GameplayNeighbours& slots = Gameplay::Neighbours();
    Alpha::CentralButton* central = _root.CentralButton();
    // The root may have no central button; the guard lets each case set a type without testing for
    // it.
    const auto setType = [central](CentralButton::Types type) {
        if (central != nullptr) {
            central->SetType(type);
        }
    };
    const platform::Vector3 centre = Help::ScreenCenter();
    switch (session.State) {
    case GameSession::States::Map:
        _root.OpenWorldMap(false, -1, false, true);
        RaiseConsulState(true, ButtonStates::Normal());
        break;
    case GameSession::States::Audience:
        if (RoutedScreen screen = _root.CreateScreen(slots.Audience, "audience screen")) {
            screen.Control->Object().transform().SetPosition({centre.x, centre.y, -0.5f});
            screen.Control->Load();
        }
        setType(CentralButton::Types::Map);
        RaiseConsulState(false, ButtonStates::Disabled());
        break;
    case GameSession::States::Question: {
        bool plot = false;
        if (RoutedScreen screen = _root.CreateScreen(slots.Petition, "petition screen")) {
            // Recorded before LoadState, so that if loading throws, Restore can still find this
            // screen and destroy it.
            _loading = screen.Control;
            screen.State->LoadState(session);
            // Asked only after LoadState, once the petition is restored. An empty slot leaves plot
            // false.
            plot = slots.PetitionIsPlot && slots.PetitionIsPlot(*screen.State);
        }
        setType(CentralButton::Types::Map);
        if (central != nullptr) {
            central->SetState(ButtonStates::Disabled());
        }
        // Either condition is enough: with the tutorial off and a plot restored, the consul button
        // is still disabled.
        const bool disabled = Player::RealPlayer().HomeInvasionTutorialEnabled() || plot;
        RaiseConsulState(false, disabled ? ButtonStates::Disabled() : ButtonStates::Normal());
        break;
    }
    case GameSession::States::Report:
        if (RoutedScreen screen = _root.CreateScreen(slots.Report, "turn report")) {
            _loading = screen.Control;
            screen.State->LoadState(session);
        }
        setType(CentralButton::Types::EndTurn);
        RaiseConsulState(false, ButtonStates::Disabled());
        break;
    case GameSession::States::Result:
        if (!slots.Result) {
            platform::Log::Error("Gameplay: the result screen is not built yet; the HUD stays up");
        } else if (KGUI* result = slots.Result(_root.Object())) {
            // The result screen is a plain KGUI with no IGameState side, so it is loaded without
            // the session.
            result->Load();
        }
        _root.HideGui();
        break;
    case GameSession::States::Army:
        if (RoutedScreen screen = _root.CreateScreen(slots.ArmyHall, "army hall")) {
            screen.Control->Object().transform().SetPosition(centre);
            _loading = screen.Control;
            // The hall interface is reached by a cast from the state side; if the screen does not
            // implement it, even a tutorial start falls back to LoadState.
            auto* hall = dynamic_cast<IArmyHall*>(screen.State);
            if (tutorialStart && hall != nullptr) {
                hall->LoadTutorialBattle();
            } else {
                screen.State->LoadState(session);
            }
        }
        setType(CentralButton::Types::Map);
        break;
    case GameSession::States::BrokersBoard:
        if (RoutedScreen screen = _root.CreateScreen(slots.BrokersBoard, "brokers board")) {
            _loading = screen.Control;
            screen.State->LoadState(session);
        }
        RaiseConsulState(true, ButtonStates::Disabled());
        break;
    default:
        break;
    }
}

void GameplayRestore::HandOverCards(GameSession& session) {
    ICardsSplashScreen* splash = _root.NewCardsSplash();
    if (splash == nullptr) {
        return;
    }
    splash->LoadState(session);
    // The hall the splash was restored over, when it was one; read when the splash closes.
    platform::WeakHandle<KGUI> hallControl;
    IArmyHall* hall = nullptr;
    if (KGUI* loading = _loading.Get()) {
        // A cast across to another base of the same object; it gives null when the rebuilt screen
        // is no army hall, and the handle then stays empty.
        hall = dynamic_cast<IArmyHall*>(loading);
        if (hall != nullptr) {
            hallControl = loading;
        }
    }
    platform::WeakHandle<Gameplay> self(&_root);
    splash->Show(false, [self, hallControl, hall](DialogResult result) {
        Gameplay* root = self.Get();
        if (root == nullptr) {
            return;
        }
        GameSession* current = GameSession::Current();
        // The raw hall pointer is used only while the weak handle to the same object still holds,
        // since the hall may be destroyed before the splash closes.
        if (hall != nullptr && hallControl) {
            hall->OnCardsUpdated(result);
        } else if (current != nullptr && current->State == GameSession::States::Map &&
                   current->Scenario() != nullptr) {
            // With no living hall, a session on the map with a scenario ends the game here and
            // returns, so no further splash is loaded.
            root->_turnParts->GameEnd().EndGame(false);
            return;
        }
        // The root's reference to the closed splash is cleared before the next one is loaded, so
        // the old one is not left in its place.
        root->SetCardsSplash(nullptr);
        root->LoadCardsSplash();
    });
}

}  // namespace Alpha
