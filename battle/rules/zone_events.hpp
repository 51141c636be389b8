#pragma once

#include "core/events/CardZoneChangedEvent.hpp"

namespace Alpha {

class Card;

// Tells the battle (on the event bus) that an ability put a shown card into a zone; only
// cards with a view are announced, so the AI's copies never touch the bus.
void RaiseZoneChanged(Card& card, CardZoneChangedEvent::Zone zone, bool isPlayer, bool playTrigger);

}  // namespace Alpha
