/*
 * Stamps an event built from a type and faction with the session's current turn.
 */
#include "core/world/RegionEvent.hpp"

#include "core/world/IWorldSession.hpp"

namespace Alpha {

RegionEvent::RegionEvent(Types type, int faction)
    : Type(type), StartTurn(IWorldSession::Require().CurrentTurn()), Faction(faction) {}

}  // namespace Alpha
