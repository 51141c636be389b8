/*
 * Chooses who speaks in the map's popups, what they say and when. FindPopupCandidates gathers the
 * regions, and DrawPopupLine picks one of them and builds its text key; the delays are drawn
 * separately. All state comes in through the arguments.
 */
#include "map/screen/map_popups.hpp"

#include "core/world/Region.hpp"
#include "platform/engine/Color32.hpp"

#include <algorithm>

namespace Alpha {

PopupCandidates FindPopupCandidates(const std::vector<Region>& regions) {
    PopupCandidates found{.Threat = true, .Regions = {}};
    for (const Region& region : regions) {
        if (region.Missile && region.ThreatMessagesCount >= 1) {
            // Points into the caller's vector, so the candidates are valid only while that vector
            // is unchanged.
            found.Regions.push_back(&region);
        }
    }
    if (!found.Regions.empty()) {
        return found;
    }
    found.Threat = false;
    for (const Region& region : regions) {
        if (region.State == Region::States::Available && region.NeutralMessagesCount >= 1) {
            found.Regions.push_back(&region);
        }
    }
    return found;
}

float FirstPopupDelay(const std::vector<Region>& regions, RandomGenerator& random) {
    const bool missileFlies =
        std::any_of(regions.begin(), regions.end(), [](const Region& region) { return region.Missile.has_value(); });
    // The upper bound is exclusive: draws run from 50 to 99, and 73 gives 7.3 s. A missile
    // shortens the delay even if its region has no threat texts.
    return missileFlies ? 1.0f : static_cast<float>(random.Next(50, 100)) / 10.0f;
}

float NextPopupDelay(RandomGenerator& random) {
    return static_cast<float>(random.Next(300, 600)) / 10.0f;
}

PopupLine DrawPopupLine(const PopupCandidates& candidates, RandomGenerator& random) {
    if (candidates.Regions.empty()) {
        return {};
    }
    const int count = static_cast<int>(candidates.Regions.size());
    const Region& speaker = *candidates.Regions[static_cast<std::size_t>(random.Next(count))];
    const std::string prefix = "Region" + std::to_string(speaker.Id);
    // Threat must match how the candidates were gathered, since that guarantees the count drawn
    // from is at least 1. Region 7 with three threat texts gives Region7.ThreatMessage0 to
    // Region7.ThreatMessage2.
    if (candidates.Threat) {
        return {.Speaker = &speaker,
                .TextKey = prefix + ".ThreatMessage" + std::to_string(random.Next(speaker.ThreatMessagesCount)),
                .TextColor = platform::Color::White(),
                .BackColor = platform::Color32{181, 0, 33, 255}.ToColor()};
    }
    return {.Speaker = &speaker,
            .TextKey = prefix + ".NeutralMessage" + std::to_string(random.Next(speaker.NeutralMessagesCount)),
            .TextColor = platform::Color::Black(),
            .BackColor = platform::Color::White()};
}

}  // namespace Alpha
