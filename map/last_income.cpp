/*
 * Sorts an income amount into three cases, zero, loss and gain, and returns the matching look by
 * value; only a gain consults the region index.
 */
#include "map/last_income.hpp"

#include "core/money_format.hpp"

namespace Alpha {

LastIncomeLook LookOfLastIncome(std::int32_t value, int regionIndex) {
    if (value == 0) {
        return {};
    }
    if (value < 0) {
        return {true, Help::FormatMoney(value), {142, 1, 20, 255}};
    }
    const platform::Color32 green = regionIndex == 0 ? platform::Color32{0, 160, 0, 255}
                                                     : platform::Color32{196, 255, 53, 255};
    return {true, "+" + Help::FormatMoney(value), green};
}

}  // namespace Alpha
