#pragma once

#include "core/events/GameEvent.hpp"

namespace Alpha {

// Raised by the session's money setter with the new amount, before it is stored.
class MoneyChangedEvent final : public GameEvent {
public:
    explicit MoneyChangedEvent(int money) : Money(money) {}

    int Money;
};

}  // namespace Alpha
