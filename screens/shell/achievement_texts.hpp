#pragma once

#include <string>

namespace Alpha {

class Achievement;

// The localised title of an achievement.
std::string AchievementCaption(const Achievement& achievement);
// The localised description with its goal ("{0}") written as money is (1.000, 50KK).
std::string AchievementDescription(const Achievement& achievement);

}  // namespace Alpha
