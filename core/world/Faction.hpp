#pragma once

#include "core/world/FactionTrouble.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Alpha {

struct CardData;

// One of the six factions of a region: its loyalty (reputation), its jail term and its
// trouble. Regions hold their factions through shared pointers so that a rule walking a
// faction keeps it alive while the region replaces its factions (a lost region).
class Faction {
public:
    // A new faction: reputation 7, never jailed, every counter 0, its name localised at once.
    Faction(int id, std::string keyName);

    int Id;
    // Text of "Fractions." + KeyName.
    std::string Name;
    std::string KeyName;

    // Loyalty 0..20, 0..10 while at war.
    int Reputation() const { return _reputation; }
    // Ignored while a term is served (Jailed above 0); otherwise clamps to 0..20 (0..10 at war)
    // and adds the change really made to ReputationChanges.
    void SetReputation(int value);

    // Sum of the reputation changes since the last reset, for the turn report.
    int ReputationChanges = 0;
    std::optional<FactionTrouble> ActiveTrouble;
    // -1 never jailed; above 0 turns still to serve; 0 term over but still listed by the jail.
    int Jailed = -1;
    // Jailed this turn; the report's row clears it when it shows the jail mark dropping in.
    bool JustJailed = false;
    // Times jailed since the last assassination attempt.
    int JailedCounter = 0;

    // How often a plot was started.
    int Warnings() const { return _warnings; }
    // Stores and advances the achievement "Risk".
    void SetWarnings(int value);
    // Stores without the achievement, for the session reader.
    void RestoreWarnings(int value) { _warnings = value; }

    // Turns without a trouble; 20 and 21 trigger a popular passion.
    int PopularPassion = 0;

    // Localises Name again (after a language change).
    void UpdateName();
    bool IsAtWar() const;
    // The non-token cards of this faction in the card table, most expensive first (ties keep
    // table order).
    std::vector<const CardData*> Cards() const;
    // Passion 0, a war started this turn, reputation 5, ReputationChanges 0.
    void StartWar();
    // Reputation 5, then the term; counts the jailing and advances "Punisher".
    void SetJailed(int term);

private:
    int _reputation;
    int _warnings = 0;
};

// A region's factions, indexed by faction id.
using FactionArray = std::array<std::shared_ptr<Faction>, 6>;

}  // namespace Alpha
