/*
 * Stands in for everything the turn rules call outward, so a test can run them without a screen, a
 * map or a save file. Neighbours hands out this one object as each collaborator; the rules call
 * it, dialog requests land in Queue, and most other calls just leave a line in Calls. A callback
 * passed in by the rules does not run by itself: the test must call Close, Arrived or SplashClose
 * to let the flow go on. Queued dialogs are logged in Calls too, so their order against other
 * calls can be checked.
 */
#pragma once

#include "core/turn/ICardsSplash.hpp"
#include "core/turn/IGameEnd.hpp"
#include "core/turn/IGameplayRoot.hpp"
#include "core/turn/ILeadersLoader.hpp"
#include "core/turn/IMapView.hpp"
#include "core/turn/IRewardCardFlight.hpp"
#include "core/turn/IStateSaver.hpp"
#include "core/turn/ITurnDialogs.hpp"
#include "core/turn/TurnNeighbours.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Alpha {
// The card view stands for the battle's view here; the rules only pass it on.
class CardView {};
}  // namespace Alpha

namespace Alpha::Testing {

// One dialog waiting in the fake pool, with what it was asked to show.
struct QueuedDialog {
    std::string Kind;
    // The reward for the two invaded dialogs, the multiplier for NoMoney, `who` for
    // AssasinationFatal; 0 for dialogs that take no number.
    int Value = 0;
    // Filled by Revolution alone. An empty optional equals no reason, so comparing it with one
    // fails for any other dialog.
    std::optional<RevolutionReason> Reason;
    std::shared_ptr<const Alpha::Faction> Who;
    // Borrowed, unlike Who, which shares ownership: the region must outlive the queued dialog.
    const Alpha::Region* Where = nullptr;
    DialogHandler OnClose;
};

// Every neighbour of the turn rules at once. Dialogs wait in a queue until the test (or a
// scripted player) closes them in order, as the modal pool would; every other call is
// written to Calls, in order, so tests can see what happened and when.
class FakeTurnNeighbours final : public IGameplayRoot,
                                 public ITurnDialogs,
                                 public IGameEnd,
                                 public IStateSaver,
                                 public IMapView,
                                 public ILeadersLoader,
                                 public IRewardCardFlight,
                                 public ICardsSplash {
public:
    // Eight interfaces but seven entries: the splash is reached through CreateCardsSplash instead.
    // The rules refer back to this object, so it must outlive them.
    TurnNeighbours Neighbours() { return {*this, *this, *this, *this, *this, *this, *this}; }

    // Closes the first queued dialog; its handler may queue more.
    void Close(DialogResult result) {
        if (Queue.empty()) {
            throw std::logic_error("no dialog to close");
        }
        // Taken out of the queue before its handler runs, because the handler may push the next
        // dialog or end in another check that looks at the queue.
        QueuedDialog dialog = std::move(Queue.front());
        Queue.pop_front();
        // WorldDomination is queued with no handler, and calling an empty std::function would
        // throw.
        if (dialog.OnClose) {
            dialog.OnClose(result);
        }
    }
    std::vector<std::string> QueuedKinds() const {
        std::vector<std::string> kinds;
        for (const QueuedDialog& dialog : Queue) {
            kinds.push_back(dialog.Kind);
        }
        return kinds;
    }
    int Count(const std::string& call) const {
        int count = 0;
        for (const std::string& made : Calls) {
            // Compares whole strings, so "EndGame" does not count "EndGame(revolution)", and a
            // dialog must be asked for as "Queue NoMoney".
            count += made == call ? 1 : 0;
        }
        return count;
    }

    // Reading or setting the guard leaves no line in Calls, so expected call lists need not
    // mention it.
    bool TurnConditionsInCheck() const override { return Guard; }
    void SetTurnConditionsInCheck(bool inCheck) override { Guard = inCheck; }
    void IncreaseTurnsEffect() override { Calls.push_back("TurnsEffect"); }
    void UpdateMusic() override { Calls.push_back("Music"); }
    ICardsSplash& CreateCardsSplash() override {
        Calls.push_back("CreateCardsSplash");
        return *this;
    }

    void CreateRegionInvadedReward(int value, DialogHandler onClose) override {
        Push({"RegionInvadedReward", value, {}, nullptr, nullptr, std::move(onClose)});
    }
    void ShowWorldDomination() override { Push({"WorldDomination", 0, {}, nullptr, nullptr, {}}); }
    void CreateWorldInvadedReward(int value, DialogHandler onClose) override {
        Push({"WorldInvadedReward", value, {}, nullptr, nullptr, std::move(onClose)});
    }
    void CreateScenarioWin(DialogHandler onClose) override {
        Push({"ScenarioWin", 0, {}, nullptr, nullptr, std::move(onClose)});
    }
    void CreateScenarioDefeat(DialogHandler onClose) override {
        Push({"ScenarioDefeat", 0, {}, nullptr, nullptr, std::move(onClose)});
    }
    void Revolution(RevolutionReason reason, DialogHandler onClose) override {
        Push({"Revolution", 0, reason, nullptr, nullptr, std::move(onClose)});
    }
    void WarDefeat(std::shared_ptr<const Faction> faction, const Alpha::Region& region,
                   DialogHandler onClose) override {
        Push({"WarDefeat", 0, {}, std::move(faction), &region, std::move(onClose)});
    }
    void AssasinationFatal(std::shared_ptr<const Faction> faction, DialogHandler onClose, int who) override {
        Push({"AssasinationFatal", who, {}, std::move(faction), nullptr, std::move(onClose)});
    }
    void NoMoney(int multiplier, DialogHandler onClose) override {
        Push({"NoMoney", multiplier, {}, nullptr, nullptr, std::move(onClose)});
    }

    void EndGame(bool revolution) override {
        Calls.push_back(revolution ? "EndGame(revolution)" : "EndGame");
        GameEnded = true;
    }
    void SaveStates() override {
        Calls.push_back("SaveStates");
        // Runs after the call is logged and while the rules are still inside the save, so a hook
        // sees the state exactly as it would be written.
        if (OnSave) {
            OnSave();
        }
    }
    void UpdateGameplayData() override { Calls.push_back("UpdateGameplayData"); }
    void LoadLeadersData() override { Calls.push_back("LoadLeadersData"); }

    void FlyIn(const Faction& faction, std::function<void(CardView&)> arrived) override {
        Calls.push_back("FlyIn");
        FlownFaction = &faction;
        // Kept, not called: the card "arrives" when the test invokes Arrived with a view of its
        // own.
        Arrived = std::move(arrived);
    }
    void Load(CardType reward) override {
        Calls.push_back("SplashLoadReward");
        SplashReward = reward;
    }
    void Load(CardView& cardView, const Faction& faction) override {
        Calls.push_back("SplashLoadFaction");
        // Only addresses are kept, for identity checks; they are valid as long as the caller's
        // view and faction live.
        SplashView = &cardView;
        SplashFaction = &faction;
    }
    void Show(std::function<void()> beforeClose) override {
        Calls.push_back("SplashShow");
        SplashClose = std::move(beforeClose);
    }

    bool Guard = false;
    bool GameEnded = false;
    std::deque<QueuedDialog> Queue;
    std::vector<std::string> Calls;
    std::function<void()> OnSave;

    const Faction* FlownFaction = nullptr;
    std::function<void(CardView&)> Arrived;
    std::optional<CardType> SplashReward;
    const CardView* SplashView = nullptr;
    const Faction* SplashFaction = nullptr;
    std::function<void()> SplashClose;

private:
    void Push(QueuedDialog dialog) {
        // The kind must be read before the dialog is moved into the queue on the next line.
        Calls.push_back("Queue " + dialog.Kind);
        Queue.push_back(std::move(dialog));
    }
};

}  // namespace Alpha::Testing
