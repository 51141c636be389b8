#pragma once

#include "ui/controls/Counter.hpp"

namespace Alpha {

// The turns counter of the top panel: a red number beside the hourglass, and the pulse with a
// fading copy that marks a new turn. Like
// every counter it keeps its colours under a fade and takes only the alpha.
class TurnsCounter : public Counter {
public:
    void Load() override;
    // Runs when a turn ends: the counter swells and settles while a copy of it drifts off.
    void IncreaseEffect();
};

}  // namespace Alpha
