#pragma once

namespace Alpha {

// The base of every event of the bus. The bus delivers an event to the listeners of its exact
// run-time class, so events are raised as the derived object.
class GameEvent {
public:
    virtual ~GameEvent() = default;

protected:
    GameEvent() = default;
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
};

}  // namespace Alpha
