#pragma once

#include <cstdint>
#include <span>

namespace Alpha {
class Region;
}

namespace Alpha::Help {

// Six signed reputation changes, by faction id, applied to a region's factions at once: the
// common way events, answers and battles move reputation. Each change goes through the
// reputation setter (clamping, change tracking). A jailed faction gets 0, and with an active
// consul every change below 1 becomes 0. The pattern is overwritten with what was applied,
// so the caller can show what really happened.
void ApplyReputationPattern(Region& region, std::span<std::int32_t, 6> pattern, bool isActiveConsul);

}  // namespace Alpha::Help
