/*
 * Ties each faction's id to the key name it is created with.
 */
#pragma once

#include "core/world/Faction.hpp"

#include <string_view>

namespace Alpha {

// Makes the six factions of a new region, in id order.
class FactionsFactory {
public:
    // The values equal the array indexes given by CreateForRegion, whose list of key names must
    // keep this same order.
    enum class Factions {
        Police = 0,
        Military = 1,
        People = 2,
        Oligarchs = 3,
        RightDefenders = 4,
        Mafia = 5
    };

    // Becomes the faction's KeyName, from which its localised text is looked up.
    static constexpr std::string_view POLICE = "Police";
    static constexpr std::string_view ARMY = "Military";
    static constexpr std::string_view PEOPLE = "People";
    static constexpr std::string_view RICHES = "Riches";
    static constexpr std::string_view OPPOSITION = "RightDefenders";
    static constexpr std::string_view MAFIA = "Mafia";

    static FactionArray CreateForRegion();
};

}  // namespace Alpha
