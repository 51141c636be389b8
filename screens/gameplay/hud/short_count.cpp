/*
 * Formats a count in full or in units: with limit 100000 and shorter 1000, 123456 becomes 123 plus
 * the suffix.
 */
#include "screens/gameplay/hud/short_count.hpp"

#include "platform/io/digit_grouping.hpp"

namespace Alpha {

std::string ShortCount(std::int32_t value, std::int32_t limit, std::int32_t shorter, std::string_view suffix) {
    if (value < limit) {
        return platform::GroupDigits(value, ".");
    }
    return platform::GroupDigits(value / shorter, ".") + std::string(suffix);
}

}  // namespace Alpha
