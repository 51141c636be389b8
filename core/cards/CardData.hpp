#pragma once

// One row of the card definitions table: what a card type is at each of its levels. The
// player's level and collected copies of the type are not part of the row; the accessors
// below read and write them in the profile of the run (`Player::RealPlayer()`), so a row
// of the read-only table can still change them.

#include "core/cards/Ability.hpp"
#include "core/cards/CardType.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace Alpha {

struct CardData {
    static constexpr int32_t LevelCount = 5;

    CardType Type = CardType::Soltane;
    // Faction id 0..5 as the world model numbers the factions.
    int32_t Faction = 0;
    // Element k is the value at card level k + 1.
    std::array<int32_t, LevelCount> HP{};
    std::array<int32_t, LevelCount> ATK{};
    // Paid in the faction's reputation when the card joins an army.
    int32_t Cost = 0;
    // The inborn abilities in order; empty when the type has none.
    std::vector<Ability> Abilities;
    // Exists only when an ability summons it: never locked, drawn or listed by a faction.
    bool IsToken = false;
    // Given only as a special reward; never drawn at random nor dealt to an enemy.
    bool IsPromo = false;
    bool AvailableOnStart = false;

    // The stored level; 0 (or less) means locked. With nothing stored: 1 for a token or a
    // card available on start, else 0. The setter stores the value as given, unchecked.
    int32_t Level() const;
    void SetLevel(int32_t value) const;
    int32_t Collected() const;
    void SetCollected(int32_t value) const;
    bool Locked() const;
    void Unlock() const;
};

}  // namespace Alpha
