#pragma once

#include "core/DialogResult.hpp"

namespace Alpha {

class Region;

// What the player's answers to a region's pending events do to the world and the profile;
// the map refreshes itself afterwards.
namespace RegionEventAnswers {

// Positive defends (the war goes on); any other answer crushed it with missiles.
void War(Region& region, int faction, DialogResult result);
// Cancel leaves the event pending; returns whether the answer settled it.
bool Passion(Region& region, int faction, DialogResult result);

}  // namespace RegionEventAnswers
}  // namespace Alpha
