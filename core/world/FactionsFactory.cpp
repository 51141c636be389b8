/*
 * Builds a region's factions so that each one's array index equals its Id, which is what lookups
 * by faction id rely on.
 */
#include "core/world/FactionsFactory.hpp"

#include <string>

namespace Alpha {

FactionArray FactionsFactory::CreateForRegion() {
    constexpr std::array<std::string_view, 6> keyNames{POLICE, ARMY, PEOPLE, RICHES, OPPOSITION, MAFIA};
    FactionArray factions;
    for (std::size_t id = 0; id < keyNames.size(); ++id) {
        factions[id] = std::make_shared<Faction>(static_cast<int>(id), std::string(keyNames[id]));
    }
    return factions;
}

}  // namespace Alpha
