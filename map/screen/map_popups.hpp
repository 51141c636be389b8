#pragma once

#include "core/RandomGenerator.hpp"
#include "platform/engine/Color.hpp"

#include <string>
#include <vector>

namespace Alpha {

class Region;

// Which rulers may speak in the map's popups: those threatening with a missile when any has
// threat texts, otherwise the neutral texts of the regions still to be won.
struct PopupCandidates {
    bool Threat = false;
    std::vector<const Region*> Regions;
};

PopupCandidates FindPopupCandidates(const std::vector<Region>& regions);

// 1 s while any missile flies, else 5.0 to 9.9 s.
float FirstPopupDelay(const std::vector<Region>& regions, RandomGenerator& random);
// 30.0 to 59.9 s between two popups.
float NextPopupDelay(RandomGenerator& random);

// One popup's text and colours, drawn for one of the candidates.
struct PopupLine {
    const Region* Speaker = nullptr;
    std::string TextKey;
    platform::Color TextColor;
    platform::Color BackColor;
};

// Null speaker when there is no candidate.
PopupLine DrawPopupLine(const PopupCandidates& candidates, RandomGenerator& random);

}  // namespace Alpha
