/*
 * Advances the game's achievements in the module's collection, found by identifier or by walking
 * the whole collection. A dynamic cast picks out the game's own class, and Advance then decides
 * which count grows.
 */
#include "services/gamecenter/game/AchievementRegistry.hpp"

#include "core/saturate.hpp"
#include "services/gamecenter/GameCenter.hpp"
#include "services/gamecenter/game/Achievement.hpp"
#include "services/gamecenter/game/Achievements.hpp"

#include <algorithm>
#include <memory>

namespace Alpha {

namespace {

using Ostra::GameCenter::GameCenter;

// A negative amount lowers a session count but leaves a plain value as it was, because SetValue
// only accepts a rise.
void Advance(Achievement& achievement, int value) {
    if (achievement.OneSession()) {
        achievement.SetSessionValue(SaturateToInt32(std::int64_t{achievement.SessionValue()} + value));
    } else {
        achievement.SetValue(SaturateToInt32(std::int64_t{achievement.Value()} + value));
    }
}

}  // namespace

AchievementRegistry& AchievementRegistry::Instance() {
    static AchievementRegistry registry;
    return registry;
}

void AchievementRegistry::IncreaseBy(std::string_view achievementName, int value) {
    const auto identifier = Achievements::GetAchievementId(achievementName);
    if (!identifier) {
        return;
    }
    // One null test covers both an identifier that is not registered and an object of another
    // class.
    const auto found = std::dynamic_pointer_cast<Achievement>(GameCenter::Achievements().Find(*identifier));
    if (found) {
        Advance(*found, value);
    }
}

void AchievementRegistry::ResetSessionAchievements() {
    for (const auto& registered : GameCenter::Achievements()) {
        if (auto* achievement = dynamic_cast<Achievement*>(registered.get()); achievement && achievement->OneSession()) {
            // Only the running count is cleared: with a best of 7 and a running 4, the best stays
            // 7.
            achievement->SetSessionValue(0);
        }
    }
}

// The walk goes on after a match, because lists may share a number: 1097 is in those of both
// Straight and GoodBadCop, so one such answer advances both.
void AchievementRegistry::IncreaseByAnswer(int answerNumber) {
    for (const auto& registered : GameCenter::Achievements()) {
        auto* achievement = dynamic_cast<Achievement*>(registered.get());
        if (achievement != nullptr && std::ranges::find(achievement->AnswerIds(), answerNumber) !=
                                          achievement->AnswerIds().end()) {
            Advance(*achievement, 1);
        }
    }
}

}  // namespace Alpha
