#pragma once

#include <memory>

namespace Alpha {

class Faction;
class ITurnDialogs;
class Region;

// The faction events pass over one owned region: plots, wars, assassination attempts,
// popular passions and overflow warnings start, ripen and end here. The end of turn runs it
// for every owned region, and the world map after the player answered a popular passion.
// Works on the current game session.
class FactionEvents {
public:
    explicit FactionEvents(ITurnDialogs& dialogs) : _dialogs(dialogs) {}

    // Visits the factions by index 0 to 5, reading the region's faction array afresh at each
    // index (a war lost here replaces it). A won war and an ignored passion move every
    // faction's reputation and start the visit again at index 0; a war lost at the capital
    // ends the pass at once, the turn conditions then end the game.
    void Run(Region& region);

private:
    enum class Next { Continue, Restart, Stop };

    // The faction comes shared: a lost war hands it on to its dialog after the region
    // dropped it.
    Next VisitTroubled(Region& region, const std::shared_ptr<Faction>& faction, int turn);
    Next VisitAttempt(Region& region, Faction& faction, int turn);
    Next VisitWar(Region& region, const std::shared_ptr<Faction>& faction);
    static Next VisitUntroubled(Region& region, Faction& faction);
    static void UpdateOverflowWarning(Region& region, const Faction& faction);

    ITurnDialogs& _dialogs;
};

}  // namespace Alpha
