#pragma once

#include "core/buildings/Building.hpp"

#include <vector>

namespace Alpha {

class Faction;
class Region;

// Cells in which a petition's answer can lock a faction away: while its term runs the
// faction's reputation stands still and it costs the jail's upkeep.
class Jail : public Building {
public:
    Jail();

    // Turns a faction is jailed for: 6 below level 5, Level + 2 from level 5 on.
    int JailTerm() const;
    // Level, at most 4.
    int Cells() const;
    bool IsLeftFreeWard() const;
    // False when every cell is taken; otherwise lists the faction, starts its term, counts
    // it in the profile and advances "Punisher" (once more than SetJailed does).
    bool JailFaction(Faction& faction);
    // End of turn: every listed faction's term goes down by 1 and a faction leaves the list
    // when its term passes below 0. A destroyed jail (level 0) keeps its prisoners' terms.
    void Update(Region& region);
    // After the level fell: releases factions drawn at random until no more are listed than
    // the level (not the cell count), each at reputation 7.
    void CheckJailedFactions(Region& region);
    // Below level 4 the cells (INFO_CELLS), from level 4 the term (INFO_TURNS), now and after
    // the next upgrade.
    int GetInfo(int& count, std::string& info) const override;

    // Ids of the listed factions, in jailing order.
    const std::vector<int>& JailedFactions() const { return _jailedFactions; }
    // Replaces the list, for the session reader.
    void RestoreJailedFactions(std::vector<int> factionIds) { _jailedFactions = std::move(factionIds); }

private:
    std::vector<int> _jailedFactions;
};

}  // namespace Alpha
