#pragma once

#include "core/GameConst.hpp"
#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/Scenarios.hpp"
#include "core/turn/TurnRules.hpp"
#include "tests/core/profile/RecordingAchievements.hpp"
#include "tests/core/turn/FakeTurnNeighbours.hpp"
#include "tests/core/turn/ScriptedDraws.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace Alpha::Testing {

// A fresh campaign session, profile and bus for each test, turn rules wired to the fake
// neighbours, and the shared generator scripted (by default: no draw expected at all).
class TurnFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Events::ResetInstance();
        Player::SetRealPlayer(std::make_unique<Player>());
        GameSession::SetCurrent(std::make_unique<GameSession>());
        Script({});
    }
    void TearDown() override {
        GameSession::SetCurrent(nullptr);
        Player::SetRealPlayer(nullptr);
        Help::SetRandom(nullptr);
        Events::ResetInstance();
    }

    // Replaces the session by a new game of the scenario with its start action run.
    void StartScenario(int id) {
        const Scenario* scenario = Scenarios::FindScenario(id);
        GameSession::SetCurrent(std::make_unique<GameSession>(scenario));
        if (scenario->OnStart) {
            scenario->OnStart(Session());
        }
    }
    ScriptedDraws& Script(std::deque<ScriptedDraws::Draw> draws) {
        return ScriptedDraws::Install(std::move(draws));
    }

    static GameSession& Session() { return *GameSession::Current(); }
    static Player& Profile() { return Player::RealPlayer(); }
    static Region& At(Region::Names id) { return Session().World().Regions[static_cast<std::size_t>(id)]; }
    static Faction& FactionAt(Region::Names id, int faction) {
        return *At(id).Factions[static_cast<std::size_t>(faction)];
    }
    static bool HasEvent(const Region& region, RegionEvent::Types type, int faction) {
        for (const RegionEvent& event : region.Events) {
            if (event.Type == type && event.Faction == faction) {
                return true;
            }
        }
        return false;
    }

    RecordingAchievements achievements;
    FakeTurnNeighbours fake;
    TurnRules rules{fake.Neighbours()};
};

}  // namespace Alpha::Testing
