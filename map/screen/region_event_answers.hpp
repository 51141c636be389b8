#pragma once

#include "core/DialogResult.hpp"

#include <functional>

namespace Alpha {

class Region;

// What the player's answers to a region's pending events do to the world and the profile;
// the map refreshes itself afterwards.
namespace RegionEventAnswers {

using Answer = std::function<void(int faction, DialogResult result)>;

// Queues, in the region's event order, the war dialog of every war just started and the
// popular passion dialog of every pending passion; each answer goes to its handler with the
// event's faction. Returns whether any dialog was queued (the region is then not entered).
bool Ask(Region& region, const Answer& onWar, const Answer& onPassion);

// Positive defends (the war goes on); any other answer crushed it with missiles.
void War(Region& region, int faction, DialogResult result);
// Cancel leaves the event pending; returns whether the answer settled it.
bool Passion(Region& region, int faction, DialogResult result);

}  // namespace RegionEventAnswers
}  // namespace Alpha
