#pragma once

#include "platform/engine/Vector3.hpp"

#include <functional>
#include <optional>

namespace Alpha {

// Where the quest panel's coins fly: the world position of the gameplay scene's star
// counter while that scene shows one. The gameplay scene installs the function; without it
// (or while it answers none) the coins fly to the top of the screen.
std::optional<platform::Vector3> CoinCounterPosition();
void SetCoinCounterPosition(std::function<std::optional<platform::Vector3>()> position);

}  // namespace Alpha
