#include "core/world/reputation_pattern.hpp"

#include "core/saturate.hpp"
#include "core/world/Region.hpp"

namespace Alpha::Help {

void ApplyReputationPattern(Region& region, std::span<std::int32_t, 6> pattern, bool isActiveConsul) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        Faction& faction = *region.Factions[i];
        const bool spared = (isActiveConsul && pattern[i] < 1) || faction.Jailed > 0;
        pattern[i] = spared ? 0 : pattern[i];
        // A pattern read from the catalogue is outside input: its sum must not wrap.
        faction.SetReputation(SaturateToInt32(std::int64_t{faction.Reputation()} + pattern[i]));
    }
}

}  // namespace Alpha::Help
