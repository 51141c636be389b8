#pragma once

#include "services/gamecenter/GameCenterObjectsCollection.hpp"
#include "services/gamecenter/GcAchievement.hpp"

#include <cstdint>
#include <string_view>

namespace Ostra::GameCenter {

// The registered achievements, with local changes by identifier. Each shortcut answers
// false, changing nothing, for an unknown identifier.
class AchievementsCollection : public GameCenterObjectsCollection<GcAchievement> {
public:
    bool SetValue(std::string_view identifier, std::int32_t value);
    bool IncValue(std::string_view identifier, std::int32_t delta);
    bool SetProgress(std::string_view identifier, float progress);
    bool IncProgress(std::string_view identifier, float delta);
};

}  // namespace Ostra::GameCenter
