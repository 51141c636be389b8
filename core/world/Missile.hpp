#pragma once

namespace Alpha {

// A missile in flight between two regions of the session's world, or one that has hit and
// waits in the session's queue for the defence battle. Regions are named by their ids, which
// are also their indexes in the world.
class Missile {
public:
    // Flight time per hop of the neighbour graph.
    static constexpr int TURNS_PER_HOP = 3;

    Missile() = default;
    // Launched now, from `from` at `target`; it hits 3 turns per hop later. Needs the current
    // session for the turn and the world.
    Missile(int from, int target);

    int Origin = 0;
    int Target = 0;
    int LaunchedTurn = 0;
    int HitTurn = 0;

    bool operator==(const Missile&) const = default;
};

}  // namespace Alpha
