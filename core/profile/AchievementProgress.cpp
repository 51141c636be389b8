/*
 * Forwards achievement advances to one installed registry, keeping it and the scenario check in
 * function-local statics. The two advancing calls ask the check first and stop during a scenario,
 * while the session reset goes through either way.
 */
#include "core/profile/AchievementProgress.hpp"

#include "core/profile/IAchievementRegistry.hpp"

namespace Alpha {

namespace {

std::function<bool()>& ScenarioCheck() {
    static std::function<bool()> playsScenario;
    return playsScenario;
}

IAchievementRegistry*& Registry() {
    static IAchievementRegistry* registry = nullptr;
    return registry;
}

bool PlaysScenario() {
    const auto& playsScenario = ScenarioCheck();
    // The function is tested first because calling an empty std::function throws
    // std::bad_function_call.
    return playsScenario && playsScenario();
}

}  // namespace

void AchievementProgress::IncreaseBy(std::string_view achievementName, int value) {
    if (PlaysScenario()) {
        return;
    }
    // Without a registry the advance is dropped; nothing is queued for one installed later.
    if (IAchievementRegistry* registry = Registry()) {
        registry->IncreaseBy(achievementName, value);
    }
}

void AchievementProgress::IncreaseByAnswer(int answerNumber) {
    if (PlaysScenario()) {
        return;
    }
    if (IAchievementRegistry* registry = Registry()) {
        registry->IncreaseByAnswer(answerNumber);
    }
}

void AchievementProgress::ResetSessionAchievements() {
    if (IAchievementRegistry* registry = Registry()) {
        registry->ResetSessionAchievements();
    }
}

void AchievementProgress::SetScenarioCheck(std::function<bool()> playsScenario) {
    ScenarioCheck() = std::move(playsScenario);
}

void AchievementProgress::SetRegistry(IAchievementRegistry* registry) {
    Registry() = registry;
}

}  // namespace Alpha
