/*
 * Takes the event's start turn from the world session during construction.
 */
#include "core/RegionEvent.hpp"

#include "core/IWorldSession.hpp"

namespace Alpha {

RegionEvent::RegionEvent(Types type, int faction)
    : Type(type), StartTurn(IWorldSession::Require().CurrentTurn()), Faction(faction) {}

}  // namespace Alpha
