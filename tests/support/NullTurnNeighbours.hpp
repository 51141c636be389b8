/*
 * Lets the turn rules run without screens, saving or a map by having one object play all their
 * neighbours. Neighbours() hands that object out in every role, and the splash role is reached
 * through CreateCardsSplash(). Since the methods are virtual, an override in a derived class takes
 * effect through the same bundle.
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

#include <functional>
#include <memory>

namespace Testing {

// Every neighbour of the turn rules with nothing behind it: dialogs are dropped unshown and
// never closed, the guard never holds, nothing is saved. Derive and override what a test or
// a benchmark needs (the state save, say).
class NullTurnNeighbours : public Alpha::IGameplayRoot,
                           public Alpha::ITurnDialogs,
                           public Alpha::IGameEnd,
                           public Alpha::IStateSaver,
                           public Alpha::IMapView,
                           public Alpha::ILeadersLoader,
                           public Alpha::IRewardCardFlight,
                           public Alpha::ICardsSplash {
public:
    // Seven roles are filled here, while the class has eight bases: ICardsSplash is not part of
    // the bundle. The object should outlive whatever uses the result.
    Alpha::TurnNeighbours Neighbours() { return {*this, *this, *this, *this, *this, *this, *this}; }

    bool TurnConditionsInCheck() const override { return false; }
    void SetTurnConditionsInCheck(bool) override {}
    void IncreaseTurnsEffect() override {}
    void UpdateMusic() override {}
    Alpha::ICardsSplash& CreateCardsSplash() override { return *this; }
    // The handler is dropped without being called, here and in the other dialog methods, so a flow
    // that waits for a dialog to close stops there unless a test overrides the method.
    void CreateRegionInvadedReward(int, Alpha::DialogHandler) override {}
    void ShowWorldDomination() override {}
    void CreateWorldInvadedReward(int, Alpha::DialogHandler) override {}
    void CreateScenarioWin(Alpha::DialogHandler) override {}
    void CreateScenarioDefeat(Alpha::DialogHandler) override {}
    void Revolution(Alpha::RevolutionReason, Alpha::DialogHandler) override {}
    void WarDefeat(std::shared_ptr<const Alpha::Faction>, const Alpha::Region&, Alpha::DialogHandler) override {}
    void AssasinationFatal(std::shared_ptr<const Alpha::Faction>, Alpha::DialogHandler, int) override {}
    void NoMoney(int, Alpha::DialogHandler) override {}
    void EndGame(bool) override {}
    void SaveStates() override {}
    void UpdateGameplayData() override {}
    void LoadLeadersData() override {}
    // The callback is not run, so no CardView is ever handed to the caller.
    void FlyIn(const Alpha::Faction&, std::function<void(Alpha::CardView&)>) override {}
    void Load(Alpha::CardType) override {}
    // Overriding just one Load in a derived class hides the other for calls made on that class;
    // calls through ICardsSplash still find both.
    void Load(Alpha::CardView&, const Alpha::Faction&) override {}
    void Show(std::function<void()>) override {}
};

}  // namespace Testing
