#include "core/buildings/Building.hpp"

#include "core/GameConst.hpp"
#include "core/saturate.hpp"

#include <cstdint>
#include <limits>

namespace Alpha {

namespace {

// 2^(level-1) cut to an int times `price`: level 0 is 2^-1, which cuts to 0.
int UpgradeCost(int level, int price) {
    std::int64_t power = level > 0 ? 1 : 0;
    // Stops growing once the product is sure to saturate, so the 64-bit value cannot wrap.
    for (int i = 1; i < level && power <= std::numeric_limits<std::int32_t>::max(); ++i) {
        power *= GameConst::UPGRADE_MULTIPLIER;
    }
    return SaturateToInt32(power * price);
}

}  // namespace

Building::Building(std::string_view keyName) : KeyName(keyName) {}

void Building::SetLevel(int value) {
    if (value >= 0) {
        _level = value;
    }
}

int Building::UpgradeMoneyCost() const {
    return UpgradeCost(_level, GameConst::UPGRADE_BUILDING_MONEY_COST);
}

int Building::UpgradeStarsCost() const {
    return UpgradeCost(_level, GameConst::UPGRADE_BUILDING_STARS_COST);
}

int Building::GetInfo(int& count, std::string& info) const {
    count = 0;
    info.clear();
    return INFO_TURNS;
}

std::string Building::ShowChange(const std::string& now, const std::string& next) {
    return now + " \u2192 " + next;
}

}  // namespace Alpha
