#pragma once

#include "core/events/GameEvent.hpp"

namespace Alpha {

// Raised with the number of consul hints left when it changes.
class ConsulChangedEvent final : public GameEvent {
public:
    explicit ConsulChangedEvent(int left) : Left(left) {}

    int Left;
};

}  // namespace Alpha
