#pragma once

#include "core/events/GameEvent.hpp"

namespace Alpha {

// Raised by the profile's coin setter with the new coin count, before it is stored.
class CoinsChangedEvent final : public GameEvent {
public:
    explicit CoinsChangedEvent(int coins) : Coins(coins) {}

    int Coins;
};

}  // namespace Alpha
