/*
 * Supplies the recorded screens and the base fixture on which tests run a real gameplay root. The
 * fixture sets up a session and listens for consul events, a derived constructor installs the
 * slots, and StartRoot builds the root, which asks those slots for its screens. The screens, the
 * map slot, the end of game and the state save all write into the fixture's fields, so a test
 * compares the log, counters and events with what it expects. The slots point back at the fixture,
 * so they must not outlive it.
 */
#pragma once

#include "core/events/ConsulStateEvent.hpp"
#include "core/events/Events.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "core/turn/IGameEnd.hpp"
#include "core/turn/IStateSaver.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/IArmyHall.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/controls/KGUI.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

// A routed screen that writes what it is asked into the fixture's log ("Question:LoadState")
// and, loaded, becomes the open screen as every routed screen does. It can be told to fail
// its load, and to hold its close until the test lets it end.
class RecordedScreen final : public Alpha::KGUI, public Alpha::IGameState, public Alpha::IArmyHall {
public:
    // Not owned; a screen without a log works but records nothing.
    std::vector<std::string>* Log = nullptr;
    // Makes each load throw after its log entry is written, so a failed load can still be seen in
    // the log.
    bool FailLoad = false;
    bool HoldClose = false;
    // Filled only when HoldClose is set; calling it continues the hand-over but does not destroy
    // the screen.
    std::function<void()> HeldClose;

    void Load() override {
        Alpha::KGUI::Load();
        Note("Load");
        Opened();
    }
    void LoadState(Alpha::GameSession&) override {
        Alpha::KGUI::Load();
        Note("LoadState");
        Opened();
    }
    void SaveState(Alpha::GameSession& session) override {
        Note("SaveState");
        // Leaves a mark named after the object, such as "TheMap.Saved", by which a test can tell
        // that this screen was asked to save.
        session.AddValue(Object().Name() + ".Saved", true);
    }
    void Close(std::function<void()> callBack) override {
        Note("Close");
        // Locked even when the close is held, so the screen counts as busy for as long as it
        // lingers.
        IsLocked = true;
        if (HoldClose) {
            HeldClose = std::move(callBack);
            return;
        }
        platform::Destroy(&Object());
        if (callBack) {
            callBack();
        }
    }
    void LoadBattle(Alpha::Region& target, bool forcedInvasion, Alpha::Region*) override {
        Alpha::KGUI::Load();
        Note("LoadBattle " + std::to_string(target.Id) + (forcedInvasion ? " defence" : " attack"));
        Opened();
    }
    void LoadManage() override {
        Alpha::KGUI::Load();
        Note("LoadManage");
        Opened();
    }
    void LoadTutorialBattle() override {
        Alpha::KGUI::Load();
        Note("LoadTutorialBattle");
        Opened();
    }
    void OnCardsUpdated(Alpha::DialogResult result) override {
        Note("OnCardsUpdated " + std::to_string(static_cast<int>(result)));
    }

private:
    void Note(const std::string& what) {
        if (Log != nullptr) {
            Log->push_back(Object().Name() + ":" + what);
        }
    }
    void Opened() {
        // Thrown before the screen is handed to the root, so a screen that fails here never
        // registers itself as the open one.
        if (FailLoad) {
            throw std::runtime_error("broken save");
        }
        if (Alpha::Gameplay* root = Alpha::Gameplay::Instance()) {
            root->SetRootControl(*this);
        }
    }
};

// The gameplay root over a current campaign session, its screens recorded stand-ins
// (the map honours the map's load contract), its end of game and state save recorded, and
// the consul events it raises kept.
class GameplayRootFixture : public ScreenFixture, public Alpha::IGameEnd, public Alpha::IStateSaver {
protected:
    // The session must exist before any root starts. Slots are not installed here because a
    // virtual call from this constructor would reach only the base version.
    explicit GameplayRootFixture(ScreenShape shape = DesignShape) : ScreenFixture(shape) {
        Alpha::GameSession::SetCurrent(std::make_unique<Alpha::GameSession>());
        Alpha::Events::Instance().AddListener(this, &GameplayRootFixture::OnConsul);
    }
    ~GameplayRootFixture() override {
        Alpha::Events::Instance().RemoveListener(this, &GameplayRootFixture::OnConsul);
        // The slots hold lambdas and pointers to this fixture, so they are emptied before it goes.
        Alpha::Gameplay::SetNeighbours({});
        Alpha::GameSession::SetCurrent(nullptr);
    }

    // Records the flag and ends nothing, so a test sees both how often the game ended and in which
    // way.
    void EndGame(bool revolution) override { ended.push_back(revolution); }
    void SaveStates() override { ++saves; }

    Alpha::GameSession& Session() { return *Alpha::GameSession::Current(); }

    // Builds the root on "SceneRoot" and runs its start-up.
    Alpha::Gameplay& StartRoot() {
        // Overwrites the previous pointer, so a test that starts a second root destroys the first
        // one beforehand.
        rootObject = &platform::SceneObject::Create("SceneRoot");
        Alpha::Gameplay& root = rootObject->AddComponent<Alpha::Gameplay>();
        Frames(2);
        return root;
    }

    RecordedScreen* Screen(const std::string& name) const {
        platform::SceneObject* object = Find("SceneRoot/" + name);
        return object != nullptr ? object->GetComponent<RecordedScreen>() : nullptr;
    }

    Alpha::Dialog* OpenDialog() const {
        Alpha::DialogsPool* pool = Alpha::DialogsPool::Current();
        return pool != nullptr ? pool->CurrentDialog() : nullptr;
    }

    // The slots the root is given; derived fixtures install their own in their constructor.
    virtual Alpha::GameplayNeighbours Slots() {
        Alpha::GameplayNeighbours slots;
        slots.Map = [this](platform::SceneObject& parent, Alpha::World&, bool endTurn, int, bool) {
            RecordedScreen& map = Make(parent, "TheMap");
            // The qualified call goes past RecordedScreen's own Load, so no "TheMap:Load" is
            // written and FailLoad has no effect on the map. The slot itself does the rest of the
            // load: it sets the session's state and makes the map the open screen.
            map.Alpha::KGUI::Load();
            Session().State = Alpha::GameSession::States::Map;
            Alpha::Gameplay::Instance()->SetRootControl(map);
            // No turn is ended here; the flag only picks the entry, so tests can see what the root
            // asked for.
            log.push_back(endTurn ? "TheMap:EndTurn" : "TheMap:Open");
            return Alpha::RoutedScreen{&map, &map};
        };
        // Pointers to members let one loop fill five slots with the same factory. Building logs
        // nothing; entries appear once the root calls a load on the screen.
        for (auto [slot, name] : {std::pair{&Alpha::GameplayNeighbours::Audience, "FractionsPanel"},
                                  std::pair{&Alpha::GameplayNeighbours::Petition, "Question"},
                                  std::pair{&Alpha::GameplayNeighbours::Report, "Report"},
                                  std::pair{&Alpha::GameplayNeighbours::ArmyHall, "Army"},
                                  std::pair{&Alpha::GameplayNeighbours::BrokersBoard, "BrokersBoard"}}) {
            slots.*slot = [this, name](platform::SceneObject& parent) {
                RecordedScreen& screen = Make(parent, name);
                return Alpha::RoutedScreen{&screen, &screen};
            };
        }
        slots.Result = [this](platform::SceneObject& parent) -> Alpha::KGUI* {
            RecordedScreen& result = Make(parent, "ResultControl");
            return &result;
        };
        slots.GameEnd = this;
        slots.StateSaver = this;
        return slots;
    }

    RecordedScreen& Make(platform::SceneObject& parent, const std::string& name) {
        RecordedScreen& screen = platform::SceneObject::Create(name, &parent).AddComponent<RecordedScreen>();
        screen.Log = &log;
        // Read at the moment the screen is built, so failing has to be set before StartRoot and
        // changing it later does not touch existing screens.
        screen.FailLoad = failing == name;
        return screen;
    }

    void OnConsul(const Alpha::ConsulStateEvent& event) {
        // Keeps the state's value as a string of its own, so later changes to the button leave the
        // recorded history alone.
        consul.push_back({event.IsBrokersBoard, event.State->Value()});
    }

    struct ConsulState {
        bool brokers;
        std::string state;
        bool operator==(const ConsulState&) const = default;
    };

    std::vector<std::string> log;
    std::vector<ConsulState> consul;
    std::vector<bool> ended;
    int saves = 0;
    // The screen whose load fails.
    std::string failing;
    platform::SceneObject* rootObject = nullptr;
};

}  // namespace Testing
