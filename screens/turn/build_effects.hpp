#pragma once

namespace Alpha {

class Building;

// Builds a building (level 1) and books what a build is worth beyond that: the profile's
// statistics of its kind, also the outer count outside the home region, the build
// achievements and, for oil derricks, the session's best oil derricks level. The one place
// for it: the region management's building buttons and the petition's jail path both call it.
// `regionId` is the region the building stands in; without a running game it counts as home.
void ApplyBuild(Building& building, int regionId);

}  // namespace Alpha
