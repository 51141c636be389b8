/*
 * Prices a card's next level as missing copies times the cost of one copy. Level 5 with 2
 * collected misses 3; with 7 collected, -2 is raised to 1.
 */
#include "cards/rules/UpgradePrice.hpp"

#include "core/GameConst.hpp"

#include <algorithm>

namespace Alpha {

std::int64_t UpgradePrice::MissingCopies(std::int64_t level, std::int64_t collected) {
    return std::max<std::int64_t>(level - collected, 1);
}

std::int64_t UpgradePrice::Stars(std::int64_t level, std::int64_t collected) {
    return MissingCopies(level, collected) * GameConst::CARD_UPGRADE_STARS_COST;
}

std::int64_t UpgradePrice::Money(std::int64_t level, std::int64_t collected) {
    return MissingCopies(level, collected) * GameConst::CARD_UPGRADE_MONEY_COST();
}

}  // namespace Alpha
