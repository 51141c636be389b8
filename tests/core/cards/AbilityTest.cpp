/*
 * Checks that the ability enum and its names convert both ways. Spot values pin single names, a
 * loop covers the whole range, and lookups that match nothing must come back empty instead of
 * failing.
 */
#include "core/cards/Ability.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Alpha {
namespace {

TEST(AbilityTest, NamesAndValues) {
    const std::vector<std::pair<Ability, std::string>> spots = {
        {Ability::Taunt, "Taunt"},
        {Ability::Uncontrollable, "Uncontrollable"},
        {Ability::Boom, "Boom"},
        {Ability::AttackDebuffAura1, "AttackDebuffAura1"},
        {Ability::ControlPH1, "ControlPH1"},
        {Ability::HitHero10, "HitHero10"},
        {Ability::ControlHH2, "ControlHH2"},
        {Ability::DeathKill, "DeathKill"},
    };
    for (const auto& [ability, name] : spots) {
        EXPECT_EQ(AbilityName(ability), name);
    }
    // If two abilities shared a name, the lookup could give back only one of them, so this round
    // trip also proves the names distinct.
    for (int32_t i = 0; i < AbilityCount; ++i) {
        const auto ability = static_cast<Ability>(i);
        EXPECT_EQ(AbilityFromName(AbilityName(ability)), ability) << i;
    }
    EXPECT_EQ(AbilityFromName("taunt"), std::nullopt);
    EXPECT_EQ(AbilityFromName(""), std::nullopt);
    EXPECT_EQ(AbilityName(static_cast<Ability>(48)), "");
    EXPECT_EQ(AbilityName(static_cast<Ability>(-1)), "");
}

}  // namespace
}  // namespace Alpha
