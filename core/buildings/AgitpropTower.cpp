/*
 * Saves up turns in `_progress` and, once the period is reached, spends them on reputation for
 * randomly drawn factions. The level sets both the period and the number of gains, and GetInfo
 * works its figures out from the same two constants.
 */
#include "core/buildings/AgitpropTower.hpp"

#include "core/LangLibrary.hpp"
#include "core/random.hpp"
#include "core/saturate.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"

#include <algorithm>
#include <cstdint>

namespace Alpha {

namespace {
// The period is 4 - Level turns and a gain raises by 1 Level - 2 factions; both at least 1.
constexpr int kPeriodBase = 4;
constexpr int kGainsOffset = 2;
}  // namespace

AgitpropTower::AgitpropTower() : Building(AGITPROP_TOWER) {}

void AgitpropTower::Agitate(Region& region) {
    if (Level() < 1) {
        // A tower knocked down to level 0 loses its saved turns, so a rebuilt one starts a full
        // period.
        _progress = 0;
        return;
    }
    ++_progress;
    // At level 1 the period is 3, so the third call pays; from level 3 on the clamp keeps it at 1.
    if (_progress < std::max(1, kPeriodBase - Level())) {
        return;
    }
    _progress = 0;
    const int gains = std::max(1, Level() - kGainsOffset);
    for (int i = 0; i < gains; ++i) {
        // Drawn anew for each gain, so one faction can be raised twice in a turn.
        Faction& faction = *region.Factions[static_cast<std::size_t>(
            Help::Random().Next(static_cast<int>(region.Factions.size())))];
        faction.SetReputation(SaturateToInt32(std::int64_t{faction.Reputation()} + 1));
    }
}

int AgitpropTower::GetInfo(int& count, std::string& info) const {
    const bool showsGains = Level() > kGainsOffset;
    // Gains at a time above level 2 (Level - 2), else turns between gains (4 - Level).
    const int now = showsGains ? Level() - kGainsOffset : kPeriodBase - Level();
    // Turns shrink and gains grow: level 2 shows 2 → 1, level 3 shows 1 → 2.
    const int next = showsGains ? now + 1 : now - 1;
    count = now;
    info = ShowChange(std::to_string(now),
                      std::to_string(next) + " " +
                          LangLibrary::GetNumeral(next, showsGains ? "Building.Cross" : "Building.Turn"));
    return showsGains ? INFO_CROSSES : INFO_TURNS;
}

}  // namespace Alpha
