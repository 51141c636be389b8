#pragma once

#include "game/root/actions/Action.hpp"

namespace Alpha {

// An action with a duration in seconds: an interval, or an instant (duration 0).
class ActionFiniteTime : public Action {
public:
    virtual float Duration() const { return _duration; }

protected:
    explicit ActionFiniteTime(float duration) : _duration(duration) {}

    float _duration;
};

}  // namespace Alpha
