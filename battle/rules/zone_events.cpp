/*
 * Raises a zone change on the event bus for a card with a view, and otherwise does nothing.
 */
#include "battle/rules/zone_events.hpp"

#include "battle/rules/Card.hpp"
#include "core/events/Events.hpp"

namespace Alpha {

void RaiseZoneChanged(Card& card, CardZoneChangedEvent::Zone zone, bool isPlayer, bool playTrigger) {
    if (card.View) {
        Events::Instance().Raise(CardZoneChangedEvent(&card, zone, isPlayer, playTrigger));
    }
}

}  // namespace Alpha
