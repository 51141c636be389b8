#pragma once

#include "core/cards/Ability.hpp"

#include <cstdint>

namespace Alpha {

// One registered death or end-of-turn handler of a card, as data: the ability whose effect
// it runs and the side of the opposing army captured when it was registered. A card keeps
// its handlers in registration order; running a chain runs them in that order.
struct CardBattleHandler {
    Alpha::Ability Ability = Alpha::Ability::Taunt;
    std::int8_t CapturedEnemy = 0;

    bool operator==(const CardBattleHandler&) const = default;
};

}  // namespace Alpha
