/*
 * Holds the goals of the game's achievements and creates the objects from them at start-up. The
 * achievements go straight into the module's collection, AchievementProgress is then given the
 * registry that advances them, and the leaderboards are returned for the caller to pass on. This
 * has to happen before the module starts, since the constructors load saved values through
 * initialisers that demand it, and the player profile must already be readable.
 */
#include "services/gamecenter/game/game_achievements.hpp"

#include "core/profile/AchievementProgress.hpp"
#include "services/gamecenter/GameCenter.hpp"
#include "services/gamecenter/game/Achievement.hpp"
#include "services/gamecenter/game/AchievementRegistry.hpp"
#include "services/gamecenter/game/Achievements.hpp"
#include "services/gamecenter/game/Leaderboard.hpp"

#include <string>
#include <vector>

namespace Alpha {

namespace {

// The minus sign makes 1160 count when answered No; the other three count on Yes.
constexpr std::int32_t kStraightAnswers[] = {1097, 1383, 1478, -1160};
constexpr std::int32_t kGoodBadCopAnswers[] = {1096, 1097, 1098, 1099, 1100, 1101, 1250, 2210, 2218};

// Each row gives name, goal, whether the count is for one game, and advancing answers. The goal
// becomes the maximum value and so sets the score steps: Straight with goal 3 passes 333 and 666
// before 1000, while Favorite with goal 1 completes at the first count. A name also needs its row
// in the Achievements table, or the object gets an empty identifier.
constexpr AchievementDefinition kDefinitions[] = {
    {Achievements::Favorite, 1, false, {}},
    {Achievements::Mediator, 500, false, {}},
    {Achievements::Tyrant, 1, false, {}},
    {Achievements::Visionary, 10, true, {}},
    {Achievements::Righteous, 10, false, {}},
    {Achievements::Straight, 3, false, kStraightAnswers},
    {Achievements::Oligarch, 50, false, {}},
    {Achievements::Militaristic, 20, false, {}},
    {Achievements::Freedom, 20, false, {}},
    {Achievements::Risk, 10, true, {}},
    {Achievements::RichMan, 10000000, true, {}},
    {Achievements::GoodBadCop, 5, false, kGoodBadCopAnswers},
    {Achievements::Overbudget, 50000000, true, {}},
    {Achievements::Unyielding, 50, true, {}},
    {Achievements::Monarch, 50, true, {}},
    {Achievements::Anarchist, 20, false, {}},
    {Achievements::Patriot, 1000, false, {}},
    {Achievements::Fabulously, 100000000, false, {}},
    {Achievements::Conqueror, 50, false, {}},
    {Achievements::Brain, 20, false, {}},
    {Achievements::Performer, 10, false, {}},
    {Achievements::Adored, 1, false, {}},
    {Achievements::Orvan, 50, false, {}},
    {Achievements::Untouchable, 25, false, {}},
    {Achievements::TrueLeader, 25, false, {}},
    {Achievements::Victory, 10, false, {}},
    {Achievements::StoneWall, 25, false, {}},
    {Achievements::Punisher, 50, false, {}},
    {Achievements::OilKing, 25, false, {}},
    {Achievements::Armageddon, 5, true, {}},
    {Achievements::BlackGold, 5, false, {}},
    {Achievements::TexasTee, 20000000, false, {}},
    {Achievements::Invader, 1, false, {}},
    {Achievements::Willpower, 20, false, {}},
    {Achievements::Manowner, 10, false, {}},
    {Achievements::Journalist, 10, false, {}},
    {Achievements::Backer, 10, false, {}},
    {Achievements::LuckyOne, 50, false, {}},
    {Achievements::Researcher, 10, false, {}},
    {Achievements::Leader, 5, false, {}},
    {Achievements::Starkeeper, 500, false, {}},
    {Achievements::Commander, 100, false, {}},
};

// Compares only the number of rows with the 42 of the identifier table, so a misspelt or doubled
// name still passes.
static_assert(std::size(kDefinitions) == 42);

}  // namespace

std::span<const AchievementDefinition> GameAchievementDefinitions() { return kDefinitions; }

std::shared_ptr<Ostra::GameCenter::LeaderboardsCollection> RegisterGameAchievements() {
    for (const AchievementDefinition& definition : kDefinitions) {
        // The name and answers are copied, so each achievement owns its data.
        Ostra::GameCenter::GameCenter::Achievements().Add(std::make_shared<Achievement>(
            std::string(definition.Name), definition.Goal, definition.OneSession,
            std::vector<std::int32_t>(definition.Answers.begin(), definition.Answers.end())));
    }
    // The registry is a function-local static, so this pointer stays valid until the program
    // exits.
    AchievementProgress::SetRegistry(&AchievementRegistry::Instance());
    auto leaderboards = std::make_shared<Ostra::GameCenter::LeaderboardsCollection>();
    // The first argument names the profile entry, the second is the platform's identifier;
    // changing the key would lose sight of saved scores.
    leaderboards->Add(std::make_shared<Leaderboard>(std::string(TurnsLeaderboardKey), Leaderboards::Turns));
    return leaderboards;
}

}  // namespace Alpha
