#pragma once

#include "platform/engine/Vector3.hpp"

namespace Alpha::BrokersHud {

// Where the board's banknotes and the gift's coins fly: the HUD's money and coin counters,
// or the screen's top right corner outside the gameplay scene.
platform::Vector3 MoneyTarget();
platform::Vector3 CoinsTarget();

// Adds to the running game's money, held to 32 bits; nothing without a game.
void AddMoney(int amount);
// Adds to the profile's stars, held to 32 bits.
void AddStars(int amount);

}  // namespace Alpha::BrokersHud
