/*
 * Translates the achievement names used in game code into platform identifiers by searching a
 * fixed table. The Achievement constructor registers each object under the identifier found here,
 * and AchievementRegistry repeats the lookup to find that object again, so both depend on the same
 * row.
 */
#include "services/gamecenter/game/Achievements.hpp"

#include <array>
#include <utility>

namespace Alpha {

namespace {

// Both views point at string literals, which last for the whole run, so the table owns no text.
struct Entry {
    std::string_view name;
    std::string_view identifier;
};

// The size must change together with the rows. One row too many does not compile, but one too few
// leaves an entry with an empty name, and an empty name would then be found instead of giving
// none. Row order does not matter to the lookup as long as names are unique; with a duplicate, the
// first row wins.
constexpr std::array<Entry, 42> kIdentifiers{{
    {Achievements::Favorite, "regime.achievement.favorite"},
    {Achievements::Mediator, "regime.achievement.mediator"},
    {Achievements::Tyrant, "regime.achievement.tyrant"},
    {Achievements::Visionary, "regime.achievement.visionary"},
    {Achievements::Righteous, "regime.achievement.righteous"},
    {Achievements::Straight, "regime.achievement.straight"},
    {Achievements::Oligarch, "regime.achievement.oligarch"},
    {Achievements::Militaristic, "regime.achievement.militaristic"},
    {Achievements::Freedom, "regime.achievement.freedom"},
    {Achievements::Risk, "regime.achievement.risk"},
    {Achievements::RichMan, "regime.achievement.richman"},
    {Achievements::GoodBadCop, "regime.achievement.goodbadcop"},
    {Achievements::Overbudget, "regime.achievement.overbudget"},
    {Achievements::Unyielding, "regime.achievement.unyielding"},
    {Achievements::Monarch, "regime.achievement.monarch"},
    {Achievements::Anarchist, "regime.achievement.anarchist"},
    {Achievements::Patriot, "regime.achievement.patriot"},
    {Achievements::Fabulously, "regime.achievement.fabulously"},
    {Achievements::Conqueror, "regime.achievement.conqueror"},
    {Achievements::Brain, "regime.achievement.brain"},
    {Achievements::Performer, "regime.achievement.performer"},
    {Achievements::Adored, "regime.achievement.adored"},
    {Achievements::Orvan, "regime.achievement.orvan"},
    {Achievements::Untouchable, "regime.achievement.untouchable"},
    {Achievements::TrueLeader, "regime.achievement.trueleader"},
    {Achievements::Victory, "regime.achievement.victory"},
    {Achievements::StoneWall, "regime.achievement.stonewall"},
    {Achievements::Punisher, "regime.achievement.punisher"},
    {Achievements::OilKing, "regime.achievement.oilking"},
    {Achievements::Armageddon, "regime.achievement.armageddon"},
    {Achievements::BlackGold, "regime.achievement.blackgold"},
    {Achievements::TexasTee, "regime.achievement.texastee"},
    {Achievements::Invader, "regime.achievement.invader"},
    {Achievements::Willpower, "regime.achievement.willpower"},
    {Achievements::Manowner, "regime.achievement.manowner"},
    {Achievements::Journalist, "regime.achievement.journalist"},
    {Achievements::LuckyOne, "regime.achievement.luckyone"},
    {Achievements::Researcher, "regime.achievement.researcher"},
    {Achievements::Leader, "regime.achievement.leader"},
    {Achievements::Starkeeper, "regime.achievement.starkeeper"},
    {Achievements::Commander, "regime.achievement.commander"},
    {Achievements::Backer, "regime.achievement.backer"},
}};

}  // namespace

// The comparison is exact, including case: "RichMan" is found, "richman" is not. The result is a
// copy that the caller owns.
std::optional<std::string> Achievements::GetAchievementId(std::string_view achievementName) {
    for (const Entry& entry : kIdentifiers) {
        if (entry.name == achievementName) {
            return std::string(entry.identifier);
        }
    }
    // None keeps an unknown name distinct from a found one: AchievementRegistry then does nothing.
    return std::nullopt;
}

}  // namespace Alpha
