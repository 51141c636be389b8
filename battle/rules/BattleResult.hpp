#pragma once

namespace Alpha {

class GameSession;
class Player;
class Region;

// The effects of a battle's end on the world, the session and the profile. The battle
// screen shows the result; these change the state.
class BattleResult {
public:
    // What the battle was about: the region fought for, whether it was the defence of the
    // player's region, and whether the home-invasion tutorial runs.
    struct Battle {
        Region& Fought;
        bool ForcedInvasion = false;
        bool HomeInvasionTutorial = false;
    };

    // A won defence of a region still owned: +1 reputation for each of its factions.
    // Otherwise a conquest: the region is invaded and the map shows it. Then the best
    // conquest and the profile's battle counters. In the tutorial battle the home region's
    // factions lose 1 each. Returns whether the won-war tutorial is due (it is switched off).
    static bool Win(GameSession& session, Player& profile, const Battle& battle);
    // The profile counts the battle; an owned region is marked lost on the map; the region
    // is lost in every case (a foreign one starts afresh), except in the tutorial battle,
    // which changes no region and starts its lessons over. Returns whether the lost-war
    // tutorial is due (it is switched off).
    static bool Loose(GameSession& session, Player& profile, const Battle& battle);
};

}  // namespace Alpha
