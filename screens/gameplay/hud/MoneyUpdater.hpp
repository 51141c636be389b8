#pragma once

#include "core/events/MoneyChangedEvent.hpp"
#include "screens/gameplay/hud/CountingUpdater.hpp"

#include <cstdint>
#include <string>

namespace Alpha {

// Keeps the money counter's text on the session's money: counts to each new amount, and from
// LIMIT on shows the whole millions followed by "KK" (the panel has room for more digits
// than the 10,000,000 at which other screens shorten money).
class MoneyUpdater : public CountingUpdater<MoneyUpdater, MoneyChangedEvent> {
public:
    static constexpr std::int32_t LIMIT = 100000000;
    static constexpr std::int32_t SHORTER = 1000000;

    static std::string Format(std::int32_t value);
    // The running game's money; 0 without a game.
    static std::int32_t Current();
    static std::int32_t ValueOf(const MoneyChangedEvent& e) { return e.Money; }
    void OnCounted() {}
};

}  // namespace Alpha
