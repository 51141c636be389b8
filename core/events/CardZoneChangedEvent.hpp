#pragma once

#include "core/events/GameEvent.hpp"

namespace Alpha {

class Card;

// Raised by card abilities and token summons when a card moves into a hand or a party.
class CardZoneChangedEvent final : public GameEvent {
public:
    enum class Zone { Hand = 0, Party = 1 };

    CardZoneChangedEvent(Alpha::Card* card, Zone targetZone, bool isPlayer, bool playTrigger)
        : Card(card), TargetZone(targetZone), IsPlayer(isPlayer), PlayTrigger(playTrigger) {}

    // Not owned; valid while the event is delivered.
    Alpha::Card* Card;
    Zone TargetZone;
    bool IsPlayer;
    bool PlayTrigger;
};

}  // namespace Alpha
