#pragma once

#include "core/profile/IAchievementRegistry.hpp"

#include <cstdint>
#include <string_view>

namespace Alpha {

// The registered game achievements as AchievementProgress reaches them: advances by name and
// by petition answer, and the end of a game's one-game counts. Counts are summed in 64 bits
// and stored saturated to the int range, so the largest goals (100,000,000) cannot wrap.
// Main thread only.
class AchievementRegistry final : public IAchievementRegistry {
public:
    static AchievementRegistry& Instance();

    // A one-game achievement adds to its session count, any other to its value; a name not
    // in the table, or not registered as a game achievement, does nothing.
    void IncreaseBy(std::string_view achievementName, int value) override;
    void ResetSessionAchievements() override;
    // +1 to every registered game achievement whose answers hold the number (the petition's
    // number for a Yes, negated for a No).
    void IncreaseByAnswer(int answerNumber) override;
};

}  // namespace Alpha
