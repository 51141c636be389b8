#pragma once

#include "core/session/GameSession.hpp"
#include "core/world/Missile.hpp"
#include "core/world/Region.hpp"
#include "core/world/RegionEvent.hpp"
#include "core/world/RegionTrouble.hpp"

#include <vector>

namespace Alpha::test {

inline Missile Flight(int origin, int target, int launched, int hit) {
    Missile missile;
    missile.Origin = origin;
    missile.Target = target;
    missile.LaunchedTurn = launched;
    missile.HitTurn = hit;
    return missile;
}

// A campaign in its fifth turn: the home region at war, a second owned region with a plague
// and a plot warning, a third with a passion pending; two foreign neighbours have missiles
// in the air, one a third and one half of the way.
inline void PrepareMidGame(GameSession& session) {
    using States = Region::States;
    using Types = RegionEvent::Types;
    session.SetTurns(5);
    std::vector<Region>& world = session.World().Regions;
    const States states[] = {States::Owned,       States::Owned,     States::Available,   States::Unavailable,
                             States::Unavailable, States::Available, States::Owned,       States::Unavailable,
                             States::Available,   States::Unavailable, States::Unavailable, States::Unavailable,
                             States::Unavailable};
    for (std::size_t i = 0; i < world.size(); ++i) {
        world[i].State = states[i];
        world[i].Events.clear();
        world[i].Missile.reset();
        world[i].LastIncome = 0;
    }
    world[0].Events.push_back(RegionEvent(Types::War, RegionEvent::WHOLE_REGION));
    world[0].LastIncome = 2500;
    world[1].Events.push_back(RegionEvent(Types::PlotWarning, RegionEvent::WHOLE_REGION));
    world[1].SetActiveTrouble(RegionTrouble(RegionTrouble::Types::Plague));
    world[1].LastIncome = -300;
    world[6].Events.push_back(RegionEvent(Types::PopularPassion, RegionEvent::WHOLE_REGION));
    world[6].LastIncome = 800;
    world[2].Missile = Flight(2, 1, 4, 7);
    world[5].Missile = Flight(5, 0, 3, 7);
}

}  // namespace Alpha::test
