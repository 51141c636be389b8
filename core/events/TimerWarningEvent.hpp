#pragma once

#include "core/events/GameEvent.hpp"

namespace Alpha {

// Raised by the gameplay timer once per whole second of its warning phase.
class TimerWarningEvent final : public GameEvent {
public:
    explicit TimerWarningEvent(int secondsLeft) : SecondsLeft(secondsLeft) {}

    int SecondsLeft;
};

}  // namespace Alpha
