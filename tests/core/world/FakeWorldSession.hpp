#pragma once

#include "core/world/IWorldSession.hpp"
#include "core/world/Missile.hpp"
#include "core/world/Multiverse.hpp"
#include "core/world/World.hpp"

#include <vector>

namespace Alpha::Testing {

// Stands in for the game session while it lives: a turn, a world, a hit queue and the best
// invasion, all open for the test to set and read.
class FakeWorldSession : public IWorldSession {
public:
    explicit FakeWorldSession(World world = Multiverse::CreateDefaultWorld(0)) : TheWorld(std::move(world)) {
        IWorldSession::SetCurrent(this);
    }
    ~FakeWorldSession() override { IWorldSession::SetCurrent(nullptr); }
    FakeWorldSession(const FakeWorldSession&) = delete;
    FakeWorldSession& operator=(const FakeWorldSession&) = delete;

    int CurrentTurn() override { return Turn; }
    World& CurrentWorld() override { return TheWorld; }
    std::vector<Missile>& HitMissileList() override { return Hits; }
    int BestInvasionCount() const override { return BestInvasion; }
    void SetBestInvasionCount(int value) override { BestInvasion = value; }

    Region& At(Region::Names id) { return TheWorld.Regions[static_cast<std::size_t>(id)]; }

    int Turn = 1;
    World TheWorld;
    std::vector<Missile> Hits;
    int BestInvasion = 1;
};

}  // namespace Alpha::Testing
