#pragma once

#include <functional>
#include <string_view>

namespace Alpha {

class IAchievementRegistry;

// The one entry that advances an achievement by name, called from the profile's statistics
// setters, the world model and the screens. Advances made while the current game plays a
// scenario count for nothing. The game session installs the scenario check and the
// game-services module its registry; until then an advance goes nowhere.
class AchievementProgress {
public:
    static void IncreaseBy(std::string_view achievementName, int value);
    // Clears the one-game achievements' counts of the game being closed (after its
    // leaderboard score was set).
    static void ResetSessionAchievements();
    // A petition answered: its number for a Yes, the negated number for a No. Nothing while a
    // scenario plays, as for IncreaseBy.
    static void IncreaseByAnswer(int answerNumber);

    // Answers whether the current game session plays a scenario; empty means it does not.
    static void SetScenarioCheck(std::function<bool()> playsScenario);
    // Not owned; nullptr uninstalls.
    static void SetRegistry(IAchievementRegistry* registry);
};

}  // namespace Alpha
