#pragma once

#include "core/events/CoinsChangedEvent.hpp"
#include "screens/gameplay/hud/CountingUpdater.hpp"

#include <cstdint>
#include <string>

namespace Alpha {

// Keeps the coins counter's text on the profile's star coins: counts to each new count with a
// bubble of the whole counter, and from LIMIT on shows the whole thousands followed by "K".
class CoinsUpdater : public CountingUpdater<CoinsUpdater, CoinsChangedEvent> {
public:
    static constexpr std::int32_t LIMIT = 10000;
    static constexpr std::int32_t SHORTER = 1000;

    static std::string Format(std::int32_t value);
    static std::int32_t Current();
    static std::int32_t ValueOf(const CoinsChangedEvent& e) { return e.Coins; }
    // The counter above the text bubbles.
    void OnCounted();
};

}  // namespace Alpha
