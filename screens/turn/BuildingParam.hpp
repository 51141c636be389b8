#pragma once

#include <cstdint>

namespace Alpha {

// The effect a BuildingInfo states; the values match the kinds Building::GetInfo returns.
enum class BuildingParam : std::int32_t { Money = 0, Time = 1, Jail = 2, Reputation = 3 };

}  // namespace Alpha
