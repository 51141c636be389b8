/*
 * Earns a fixed amount of money per level and shows it with the next level's amount.
 */
#include "core/buildings/OilDerrick.hpp"

#include "core/GameConst.hpp"
#include "core/money_format.hpp"
#include "core/saturate.hpp"

#include <cstdint>

namespace Alpha {

OilDerrick::OilDerrick() : Building(OIL_DERRICKS) {}

int OilDerrick::Mine() const {
    // Multiplied in 64 bits, so a huge level saturates instead of wrapping.
    return SaturateToInt32(std::int64_t{Level()} * GameConst::DERRICKS_BONUS);
}

int OilDerrick::GetInfo(int& count, std::string& info) const {
    count = Mine();
    info = ShowChange(Help::FormatMoney(count),
                      Help::FormatMoney(SaturateToInt32(std::int64_t{count} + GameConst::DERRICKS_BONUS)));
    return INFO_AMOUNT;
}

}  // namespace Alpha
