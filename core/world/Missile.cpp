#include "core/world/Missile.hpp"

#include "core/saturate.hpp"
#include "core/world/IWorldSession.hpp"
#include "core/world/World.hpp"

#include <cstdint>

namespace Alpha {

Missile::Missile(int from, int target) : Origin(from), Target(target) {
    IWorldSession& session = IWorldSession::Require();
    LaunchedTurn = session.CurrentTurn();
    // Every world's graph is connected, so the distance is finite; the 64-bit sum only keeps
    // an unreachable target (largest int hops) from wrapping.
    const std::int64_t hops = session.CurrentWorld().GetDistanceBetween(from, target);
    HitTurn = SaturateToInt32(LaunchedTurn + TURNS_PER_HOP * hops);
}

}  // namespace Alpha
