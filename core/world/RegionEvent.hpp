#pragma once

#include <cstdint>

namespace Alpha {

// A notice about a region or one of its factions, waiting in the region's event list until
// the map, the audience screen or the turn report has shown it.
class RegionEvent {
public:
    enum class Types : std::uint8_t {
        PopularPassion = 0,
        War = 1,
        Cataclysm = 2,
        Plague = 3,
        AssassinationWarning = 4,
        PlotWarning = 5,
        Assassination = 6,
        Sabotage = 7,
        WarVictory = 8,
        OverflowWarning = 9,
        WarStarted = 10,
        WarDefeat = 11,
    };

    // Faction value of an event about the whole region.
    static constexpr int WHOLE_REGION = -1;

    RegionEvent() = default;
    // Started on the current session's turn, not noticed yet.
    RegionEvent(Types type, int faction);

    Types Type = Types::PopularPassion;
    int StartTurn = 0;
    // Only carried through the session file; no rule reads it.
    bool WasNoticed = false;
    // Faction id, or WHOLE_REGION.
    int Faction = WHOLE_REGION;
};

}  // namespace Alpha
