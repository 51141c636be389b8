#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Alpha {

// The HUD counters' text: below `limit` the value in full with "." between groups of three
// digits; from `limit` on the whole number of `shorter` units (rounded down) in the same
// format followed by `suffix`, so that a large amount still fits the top panel.
std::string ShortCount(std::int32_t value, std::int32_t limit, std::int32_t shorter, std::string_view suffix);

}  // namespace Alpha
