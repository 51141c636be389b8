/*
 * Checks that digits are grouped in threes from the right with a given separator.
 */
#include "platform/io/digit_grouping.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace platform {
namespace {

TEST(DigitGroupingTest, GroupsFromTheRight) {
    struct Case {
        std::int64_t value;
        const char* separator;
        std::string text;
    };
    // The sign is not counted as a digit, so -999 gets no separator. The smallest value has no
    // positive counterpart in 64 bits, so plain negation would overflow.
    const Case cases[] = {
        {0, ".", "0"},
        {999, ".", "999"},
        {1000, ".", "1.000"},
        {1234567, ".", "1.234.567"},
        {-5000, ".", "-5.000"},
        {-999, ".", "-999"},
        {1234567, " ", "1 234 567"},
        {std::numeric_limits<std::int64_t>::min(), ".", "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupDigits(c.value, c.separator), c.text) << c.value;
    }
}

}  // namespace
}  // namespace platform
