#pragma once

#include "platform/engine/Color32.hpp"

#include <cstdint>
#include <string>

namespace Alpha {

// What a region's last-income label shows for an amount: hidden for 0; a loss in red; a
// gain with a leading "+", in dark green for the region with id 0 (the campaign's home) and
// in light green for every other.
struct LastIncomeLook {
    bool visible = false;
    std::string text;
    platform::Color32 color;
};

LastIncomeLook LookOfLastIncome(std::int32_t value, int regionIndex);

}  // namespace Alpha
