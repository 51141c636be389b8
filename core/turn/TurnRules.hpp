#pragma once

#include "core/turn/FactionEvents.hpp"
#include "core/turn/TurnConditions.hpp"
#include "core/turn/TurnNeighbours.hpp"

#include <vector>

namespace Alpha {

class GameSession;
class Region;

// The turn rules of the political simulation, owned by the gameplay root: the end of turn
// with its pass over every owned region (mayors, loyalty decay, region troubles, jail,
// agitprop, faction events, income and costs), missiles hitting and launching, then the
// turn conditions and the state save. They act on the current game session and profile and
// draw from the shared random generator in a fixed order, a draw being made only when the
// conditions before it hold. Nothing here touches a screen: a whole campaign runs headless.
//
// The dialogs the rules queue call back into this object: it must outlive them.
class TurnRules {
public:
    explicit TurnRules(const TurnNeighbours& neighbours);
    TurnRules(const TurnRules&) = delete;
    TurnRules& operator=(const TurnRules&) = delete;

    // Ends the turn. `lastAudienceRegion` is the Id of the region of this turn's audience, or
    // any id no owned region has; that region keeps its reputation changes and never decays.
    // Returns once the state is saved; the decisions it queued come as their dialogs close.
    void EndTurn(int lastAudienceRegion);
    // The faction events pass over one region (also after the player answered a popular
    // passion on the map).
    void UpdateFactionsEvents(Region& region);
    // The turn conditions (also after a saved game was restored).
    void CheckTurnConditions();

private:
    // Steps of one owned region, in their order. The mayor count grows when the region
    // still has a mayor at the end.
    void EndRegionTurn(GameSession& session, Region& region, int lastAudienceRegion, int& mayorCount);
    static void LaunchMissiles(GameSession& session, const std::vector<Region*>& owned);

    TurnNeighbours _neighbours;
    FactionEvents _factionEvents;
    TurnConditions _conditions;
};

}  // namespace Alpha
