#pragma once

#include "game/root/actions/ActionFiniteTime.hpp"

namespace Alpha {

// An action that happens at once: its one step applies progress 1 and it is done.
class ActionInstant : public ActionFiniteTime {
public:
    void Step(float) override { Update(1.0f); }

protected:
    ActionInstant() : ActionFiniteTime(0.0f) {}
};

}  // namespace Alpha
