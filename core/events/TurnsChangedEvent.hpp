#pragma once

#include "core/events/GameEvent.hpp"

namespace Alpha {

// Raised by the session's turns setter with the new turn count, before it is stored.
class TurnsChangedEvent final : public GameEvent {
public:
    explicit TurnsChangedEvent(int turns) : Turns(turns) {}

    int Turns;
};

}  // namespace Alpha
