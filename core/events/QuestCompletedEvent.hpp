#pragma once

#include "core/events/GameEvent.hpp"

namespace Alpha {

class Quest;

// Raised when a quest reaches its target; the quest manager hears it.
class QuestCompletedEvent final : public GameEvent {
public:
    explicit QuestCompletedEvent(Alpha::Quest* quest) : Quest(quest) {}

    // Not owned; valid while the event is delivered.
    Alpha::Quest* Quest;
};

}  // namespace Alpha
