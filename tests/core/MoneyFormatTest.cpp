/*
 * Checks money formatting over the int32 range.
 */
#include "core/money_format.hpp"

#include <gtest/gtest.h>

#include <limits>

TEST(MoneyFormatTest, GroupsDigitsAndShowsMillionsFromTenMillion) {
    // Millions are cut, not rounded: 10'999'999 gives 10KK. Negative amounts keep all their digits
    // at any size, including the minimum, whose negation does not fit in int32.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1'000, "1.000"},
        {-5'000, "-5.000"},
        {1'234'567, "1.234.567"},
        {9'999'999, "9.999.999"},
        {10'000'000, "10KK"},
        {10'999'999, "10KK"},
        {12'345'678, "12KK"},
        {1'234'567'890, "1.234KK"},
        {std::numeric_limits<std::int32_t>::max(), "2.147KK"},
        {-12'345'678, "-12.345.678"},
        {std::numeric_limits<std::int32_t>::min(), "-2.147.483.648"},
    };
    for (const auto& [money, text] : cases) {
        EXPECT_EQ(Alpha::Help::FormatMoney(money), text) << money;
    }
}
