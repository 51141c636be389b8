#pragma once

#include "core/world/World.hpp"

namespace Alpha {

// The factory of the three worlds a game can be played on: the campaign world and the
// worlds of the two scenarios. A loaded session builds its world here first, so the
// neighbour graphs, avatars, battle parameters and taunt counts always come from these
// tables. In every world a region's index equals its Id and the graph is symmetric and
// connected.
class Multiverse {
public:
    enum class Worlds { Default = 0, CalvaraScenario = 1, SyberiaDomination = 2 };

    // A scenario's world, or for any other value the campaign world with its taunts.
    static World CreateWorld(Worlds world);
    // The thirteen regions of the default table, Tyrania owned, `home` the capital index.
    static World CreateDefaultWorld(int home);
    // Capital Calvara, built up, with two links cut and new battle parameters.
    static World CreateForCalvaraScenario();
    // Capital Siberia; every region owned with an oil derrick at level 2.
    static World CreateForSyberiaDomination();
};

}  // namespace Alpha
