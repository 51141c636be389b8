#pragma once

#include <cstdint>

namespace Alpha {

// The main menu's pages.
enum class MainMenuPages : std::uint8_t { General = 0, Achievements = 1, Statistic = 2, Options = 3, Scenarios = 4 };

}  // namespace Alpha
