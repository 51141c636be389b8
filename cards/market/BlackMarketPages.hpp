#pragma once

#include <cstdint>

namespace Alpha {

// The market's pages: Goods is the Tyrants tab's page, Cards the Cards tab's.
enum class BlackMarketPages : std::int32_t { Goods = 0, Waiting = 1, Alert = 2, Cards = 3 };

}  // namespace Alpha
