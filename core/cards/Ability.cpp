/*
 * Translates abilities to their names and back through one array indexed by the enum's value. Both
 * directions go through the shared helpers of enum_names.hpp, so this table is the one place where
 * the names are spelled as text.
 */
#include "core/cards/Ability.hpp"

#include "core/enum_names.hpp"

#include <array>

namespace Alpha {
namespace {

// Position is the value: "Shot" sits at index 5 because Ability::Shot is 5. A swapped pair would
// still compile and give wrong text keys.
constexpr std::array<std::string_view, AbilityCount> Names = {
    "Taunt",
    "HealthUp1",
    "Stealth",
    "DoubleTurn",
    "Shield",
    "Shot",
    "AttackUpAura",
    "ShieldsUpAura",
    "HitAll1",
    "Uncontrollable",
    "Haste",
    "ControlPP1",
    "Deshielding",
    "Destealthing",
    "Heal",
    "HealthUp2",
    "HealthUpR5",
    "HitAll2",
    "RandomKill",
    "SoldierSummon",
    "BombSummon",
    "Boom",
    "AttackUpAuraN2",
    "WildWind",
    "AllEqualHealth1",
    "Freeze",
    "AttackDebuffAura1",
    "GiveTauntR",
    "SwapParameters",
    "ReleaseBikers",
    "ControlPH1",
    "HealHero5",
    "AttackUpBuff",
    "HasteAura",
    "HitHero10",
    "HitAllH2",
    "DoubleTurnAura",
    "DoubleShot3",
    "DestroyAll",
    "AllEqualAttack1",
    "ControlHH2",
    "HitR8",
    "HitHero5",
    "ReleaseLikes",
    "HealAll",
    "ReturnToHandR",
    "PartySwap",
    "DeathKill",
};

}  // namespace

std::string_view AbilityName(Ability ability) {
    return EnumName(Names, ability);
}

std::optional<Ability> AbilityFromName(std::string_view name) {
    return EnumFromName<Ability>(Names, name);
}

}  // namespace Alpha
