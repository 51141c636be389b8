#pragma once

#include "core/buildings/Building.hpp"

namespace Alpha {

class Region;

// Raises the reputation of random factions of its region every few turns: every 3 turns at
// level 1, every 2 at level 2, every turn from level 3, with Level - 2 gains (at least one).
class AgitpropTower : public Building {
public:
    AgitpropTower();

    // End of turn: counts the turn towards the next gain and makes the gains when due.
    void Agitate(Region& region);
    // Up to level 2 the turns between gains (INFO_TURNS), above it the gains at a time
    // (INFO_CROSSES), now and after the next upgrade.
    int GetInfo(int& count, std::string& info) const override;

    // Turns counted towards the next gain.
    int Progress() const { return _progress; }
    // For the session reader.
    void SetProgress(int value) { _progress = value; }

private:
    int _progress = 0;
};

}  // namespace Alpha
