#pragma once

// The card abilities of the card battle. The values are stored in battle saves and in the
// card definitions, so they never change; the names form the text keys "Ability.<name>".

#include <cstdint>
#include <optional>
#include <string_view>

namespace Alpha {

enum class Ability : int32_t {
    Taunt = 0,
    HealthUp1 = 1,
    Stealth = 2,
    DoubleTurn = 3,
    Shield = 4,
    Shot = 5,
    AttackUpAura = 6,
    ShieldsUpAura = 7,
    HitAll1 = 8,
    Uncontrollable = 9,
    Haste = 10,
    ControlPP1 = 11,
    Deshielding = 12,
    Destealthing = 13,
    Heal = 14,
    HealthUp2 = 15,
    HealthUpR5 = 16,
    HitAll2 = 17,
    RandomKill = 18,
    SoldierSummon = 19,
    BombSummon = 20,
    Boom = 21,
    AttackUpAuraN2 = 22,
    WildWind = 23,
    AllEqualHealth1 = 24,
    Freeze = 25,
    AttackDebuffAura1 = 26,
    GiveTauntR = 27,
    SwapParameters = 28,
    ReleaseBikers = 29,
    ControlPH1 = 30,
    HealHero5 = 31,
    AttackUpBuff = 32,
    HasteAura = 33,
    HitHero10 = 34,
    HitAllH2 = 35,
    DoubleTurnAura = 36,
    DoubleShot3 = 37,
    DestroyAll = 38,
    AllEqualAttack1 = 39,
    ControlHH2 = 40,
    HitR8 = 41,
    HitHero5 = 42,
    ReleaseLikes = 43,
    HealAll = 44,
    ReturnToHandR = 45,
    PartySwap = 46,
    DeathKill = 47,
};

inline constexpr int32_t AbilityCount = 48;

// The enumerator's name as spelled above; empty for a value outside 0..47.
std::string_view AbilityName(Ability ability);
// The ability with exactly this name, or none.
std::optional<Ability> AbilityFromName(std::string_view name);

}  // namespace Alpha
