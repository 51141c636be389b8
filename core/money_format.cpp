/*
 * Picks full digits or whole millions by one threshold; the division drops the rest, so 12,999,999
 * reads 12KK.
 */
#include "core/money_format.hpp"

#include "platform/io/digit_grouping.hpp"

namespace Alpha::Help {

namespace {

constexpr std::int32_t kMillionsFrom = 10'000'000;

}  // namespace

std::string FormatMoney(std::int32_t money) {
    if (money < kMillionsFrom) {
        return platform::GroupDigits(money, ".");
    }
    return platform::GroupDigits(money / 1'000'000, ".") + "KK";
}

}  // namespace Alpha::Help
