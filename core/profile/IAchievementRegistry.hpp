#pragma once

#include <string_view>

namespace Alpha {

// Where AchievementProgress sends an advance: the game-services module's registered
// achievements, which look the name up and add the value to the session or lasting count.
class IAchievementRegistry {
public:
    virtual ~IAchievementRegistry() = default;

    // An unknown name or an achievement that is not registered is ignored.
    virtual void IncreaseBy(std::string_view achievementName, int value) = 0;
    // Clears the running counts of the one-game achievements (their best values stay), when
    // a game is closed. A registry without one-game counts has nothing to clear.
    virtual void ResetSessionAchievements() {}
    // +1 to every achievement that counts this petition answer (the petition's number for a
    // Yes, negated for a No). A registry without answer lists has nothing to advance.
    virtual void IncreaseByAnswer(int answerNumber) { (void)answerNumber; }
};

}  // namespace Alpha
