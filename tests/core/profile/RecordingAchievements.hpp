/*
 * Lets a test read how far each achievement was advanced: creating the object installs it as the
 * registry, IncreaseBy() sums the values by name, and destruction leaves no registry installed, so
 * only one can be in use at a time.
 */
#pragma once

#include "core/profile/AchievementProgress.hpp"
#include "core/profile/IAchievementRegistry.hpp"

#include <map>
#include <string>
#include <string_view>

namespace Alpha::Testing {

// Counts every achievement advance made while it is installed.
class RecordingAchievements : public IAchievementRegistry {
public:
    RecordingAchievements() { AchievementProgress::SetRegistry(this); }
    ~RecordingAchievements() override { AchievementProgress::SetRegistry(nullptr); }
    RecordingAchievements(const RecordingAchievements&) = delete;
    RecordingAchievements& operator=(const RecordingAchievements&) = delete;

    void IncreaseBy(std::string_view achievementName, int value) override {
        Totals[std::string(achievementName)] += value;
    }
    int Total(const std::string& name) const {
        // Looks the name up with find() because operator[] would add it to the map.
        const auto found = Totals.find(name);
        return found == Totals.end() ? 0 : found->second;
    }

    std::map<std::string, int> Totals;
};

}  // namespace Alpha::Testing
