#pragma once

#include "core/cards/Ability.hpp"

#include <cstdint>

namespace Alpha {

// One registered death or end-of-turn handler of a card, as data: the ability whose effect
// it runs and the side of the opposing army captured when it was registered. A card keeps
// its handlers in registration order; running a chain runs them in that order. Two bytes,
// so a card's chains copy cheaply.
class CardBattleHandler {
public:
    CardBattleHandler() = default;
    CardBattleHandler(Alpha::Ability ability, int capturedEnemy)
        : _ability(static_cast<std::uint8_t>(ability)), _enemy(static_cast<std::int8_t>(capturedEnemy)) {}

    Alpha::Ability Ability() const { return static_cast<Alpha::Ability>(_ability); }
    int CapturedEnemy() const { return _enemy; }

    bool operator==(const CardBattleHandler&) const = default;

private:
    std::uint8_t _ability = 0;
    std::int8_t _enemy = 0;
};

}  // namespace Alpha
