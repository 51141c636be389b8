#pragma once

#include "core/ButtonStates.hpp"
#include "core/events/GameEvent.hpp"

namespace Alpha {

// Tells the consul counter what its button stands for and which state the button shows.
class ConsulStateEvent final : public GameEvent {
public:
    ConsulStateEvent(bool isBrokersBoard, const ButtonStates& state)
        : IsBrokersBoard(isBrokersBoard), State(&state) {}

    // The counter button stands for the brokers board rather than the consul hints.
    bool IsBrokersBoard;
    // One of the shared states; never null.
    const ButtonStates* State;
};

}  // namespace Alpha
