#pragma once

#include "battle/rules/SmallList.hpp"
#include "core/cards/Ability.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Alpha {

// The random choices a play made, by ability: given back to a later play of the same card
// in the same position, the abilities take these choices instead of drawing (the AI plays
// exactly what its search tried). Values by ability:
//   ControlPP1            the taken card's slot, the slot it went to (-1: no empty slot)
//   HealthUpR5, RandomKill, GiveTauntR, ControlPH1, ReturnToHandR   the chosen card's slot
//   SoldierSummon, BombSummon                                       the empty slot or -1
//   ControlHH2            the positions taken from the opposing hand, in order
//   HitR8                 each shot's position in the target list, in order
class AbilityRecord {
public:
    using Values = SmallList<std::int32_t, 8>;
    struct Entry {
        Alpha::Ability Ability = Alpha::Ability::Taunt;
        Values Recorded;
        bool operator==(const Entry&) const = default;
    };

    bool Empty() const { return _count == 0; }
    // The values recorded under the ability, or null.
    const Values* Find(Ability ability) const;
    // Records (or replaces) the values of the ability.
    void Set(Ability ability, const Values& values);

    const Entry* begin() const { return _entries.data(); }
    const Entry* end() const { return _entries.data() + _count; }

    bool operator==(const AbilityRecord& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    // One entry per recording ability of a card: never more than its abilities.
    std::array<Entry, 6> _entries{};
    std::uint8_t _count = 0;
};

}  // namespace Alpha
