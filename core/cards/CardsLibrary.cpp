/*
 * Builds the definitions of the 62 card types on first use and hands out the same read-only table
 * from then on. Cards() holds the table and picks the edition, and Build() makes the rows for the
 * edition it is given. The rows follow the order of CardType, because a type's value indexes the
 * table. What the player owns is kept apart in the profile, and a row supplies just the defaults
 * for a card with nothing stored there.
 */
#include "core/cards/CardsLibrary.hpp"

#include "core/GameConst.hpp"
#include "core/world/FactionsFactory.hpp"

namespace Alpha {
namespace {

// The columns name the factions by their key names; the world model's ids are what a row keeps.
constexpr int32_t FactionId(FactionsFactory::Factions faction) {
    // A plain cast, so the enumerators must keep the numbers the world model gives its factions;
    // CardData expects 0 to 5.
    return static_cast<int32_t>(faction);
}
// CardType has a Police too, so the rows write T::Police for the card and the bare name for the
// faction. An ability given one of these six names would hide the constant inside Build, through
// its `using enum`.
constexpr int32_t Police = FactionId(FactionsFactory::Factions::Police);
constexpr int32_t Military = FactionId(FactionsFactory::Factions::Military);
constexpr int32_t People = FactionId(FactionsFactory::Factions::People);
// The rows' name for the faction that FactionsFactory calls Oligarchs.
constexpr int32_t Riches = FactionId(FactionsFactory::Factions::Oligarchs);
constexpr int32_t RightDefenders = FactionId(FactionsFactory::Factions::RightDefenders);
constexpr int32_t Mafia = FactionId(FactionsFactory::Factions::Mafia);

}  // namespace

const CardsLibrary::Table& CardsLibrary::Cards() {
    // IsFree() is asked once, on the first call, so a later change of its answer does not reach
    // the table. The language runs this initialiser a single time even if several threads arrive
    // together, and callers may keep the reference until the program exits.
    static const Table cards = Build(GameConst::IsFree());
    return cards;
}

// The edition comes in as a parameter and the cached table is not touched, so both editions can be
// built side by side. To read a row: Soltane at card level 5 has HP[4] = 4 and ATK[4] = 6, and
// costs 3 reputation. A row's place must equal its type's value: Bear is the twentieth row because
// its value is 19. A row put in the middle would shift the later cards away from their values,
// which profiles and battle saves already hold.
CardsLibrary::Table CardsLibrary::Build(bool isFree) {
    using enum Ability;
    using T = CardType;
    // Names for `true`, so that a set flag stands out in its column. The token rows are BombToken,
    // SoldierToken, LikeToken and BikerToken; they need no start flag, since a token's level
    // defaults to 1.
    constexpr bool token = true;
    // Set for Bear, Sergeant, Like and UncleSam. None of them is available on start, so each is
    // locked until a level is stored for it.
    constexpr bool promo = true;
    // Decides the level of a card with nothing stored: 1 with the flag, 0 and so locked without
    // it, tokens aside. Bodybuilder, Harvester, Themis, Lawyer and Bikers take `paidOnStart`
    // instead: with `isFree` true it is false and Bodybuilder reads level 0, with `isFree` false
    // it reads 1. A level already in the profile wins over either.
    constexpr bool onStart = true;
    // The five cards the free edition sells instead of handing them out at the start.
    const bool paidOnStart = !isFree;

    // Columns: type, faction, HP at levels 1-5, ATK at levels 1-5, cost, inborn abilities,
    // token, promo, available on start. One row per card, however long.
    // clang-format off
    return Table{{
        {T::Soltane, Riches, {3, 3, 3, 3, 4}, {2, 3, 4, 5, 6}, 3, {Stealth}, false, false, onStart},
        {T::Hammer, Riches, {4, 4, 5, 6, 7}, {4, 5, 5, 6, 7}, 4, {}, false, false, onStart},
        {T::Helicopter, Riches, {4, 4, 4, 5, 6}, {4, 5, 6, 6, 6}, 6, {DoubleTurn}, false, false, onStart},
        {T::Velmaro, Riches, {3, 4, 4, 5, 5}, {4, 4, 5, 5, 6}, 5, {Haste}, false, false, onStart},
        {T::Banker, Riches, {3, 4, 4, 5, 5}, {2, 2, 3, 4, 5}, 7, {ControlPP1}, false, false, false},
        {T::Bodybuilder, Riches, {5, 5, 5, 5, 5}, {6, 7, 8, 9, 10}, 8, {Deshielding}, false, false, paidOnStart},
        {T::Sommelier, Riches, {3, 4, 4, 5, 5}, {1, 1, 2, 2, 3}, 3, {Destealthing}, false, false, false},
        {T::Hitman, Riches, {4, 4, 5, 5, 6}, {4, 5, 5, 6, 6}, 7, {DestroyAll}, false, false, false},
        {T::Tarvek, Riches, {1, 1, 2, 2, 3}, {2, 3, 3, 4, 4}, 4, {HitHero5, HealHero5}, false, false, false},
        {T::Farmer, People, {5, 6, 7, 7, 8}, {1, 1, 1, 2, 2}, 3, {Taunt}, false, false, onStart},
        {T::Timberman, People, {3, 3, 4, 4, 5}, {5, 6, 6, 7, 7}, 4, {HealthUp1}, false, false, onStart},
        {T::Harvester, People, {6, 6, 7, 8, 9}, {6, 7, 8, 9, 10}, 8, {}, false, false, paidOnStart},
        {T::Nurse, People, {3, 4, 5, 5, 6}, {1, 1, 1, 2, 2}, 2, {Heal}, false, false, onStart},
        {T::SportFan, People, {5, 5, 6, 6, 7}, {2, 3, 3, 4, 4}, 6, {DoubleTurn, Haste}, false, false, onStart},
        {T::SteelMaker, People, {1, 2, 2, 3, 3}, {2, 2, 3, 4, 5}, 5, {HealthUp2}, false, false, false},
        {T::Butcher, People, {5, 5, 5, 5, 6}, {5, 6, 7, 8, 8}, 7, {HealthUpR5}, false, false, false},
        {T::Hater, People, {3, 3, 4, 4, 5}, {3, 4, 4, 5, 5}, 6, {HasteAura}, false, false, false},
        {T::Pastor, People, {2, 3, 4, 4, 4}, {2, 2, 2, 3, 4}, 3, {HealAll}, false, false, false},
        {T::Rapper, People, {2, 3, 4, 5, 5}, {3, 3, 3, 3, 4}, 4, {Shield, Taunt}, false, false, false},
        {T::Bear, People, {10, 10, 10, 10, 10}, {5, 6, 7, 8, 9}, 8, {Taunt, Haste, DoubleTurn}, false, promo, false},
        {T::Miner, Military, {1, 1, 1, 1, 2}, {3, 4, 5, 6, 7}, 3, {DoubleTurn, Shield}, false, false, onStart},
        {T::Airplane, Military, {3, 4, 5, 5, 6}, {5, 5, 5, 6, 6}, 5, {Shot}, false, false, onStart},
        {T::Tank, Military, {5, 5, 5, 5, 6}, {8, 9, 10, 11, 11}, 6, {Shield}, false, false, onStart},
        {T::Rad, Military, {5, 5, 5, 6, 7}, {3, 4, 5, 5, 5}, 7, {HitAll2}, false, false, false},
        {T::Sniper, Military, {1, 1, 1, 1, 1}, {3, 4, 5, 6, 7}, 5, {RandomKill}, false, false, onStart},
        {T::Sergeant, Military, {2, 3, 3, 4, 4}, {2, 2, 3, 3, 4}, 6, {SoldierSummon}, false, promo, false},
        {T::MineMan, Military, {1, 1, 2, 2, 3}, {3, 4, 5, 5, 6}, 6, {BombSummon}, false, false, false},
        {T::Blimp, Military, {10, 10, 11, 12, 13}, {2, 3, 3, 3, 3}, 8, {Taunt}, false, false, false},
        {T::Kragmor, Military, {4, 5, 6, 6, 7}, {2, 2, 3, 4, 5}, 8, {HitR8}, false, false, false},
        {T::BombToken, Military, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 2, {Boom}, token, false, false},
        {T::SoldierToken, Military, {2, 2, 3, 3, 3}, {2, 2, 2, 2, 3}, 2, {}, token, false, false},
        {T::Police, Police, {2, 3, 3, 4, 4}, {1, 1, 2, 2, 3}, 3, {AttackUpAura}, false, false, false},
        {T::Dog, Police, {3, 4, 4, 4, 4}, {3, 3, 4, 5, 6}, 2, {Stealth}, false, false, onStart},
        {T::Armoured, Police, {10, 10, 10, 11, 12}, {2, 3, 4, 4, 4}, 4, {}, false, false, onStart},
        {T::Patrol, Police, {1, 1, 1, 2, 2}, {3, 4, 5, 5, 6}, 3, {Shield, Haste}, false, false, onStart},
        {T::Judge, Police, {3, 4, 5, 5, 5}, {1, 1, 1, 2, 3}, 6, {AttackUpAuraN2}, false, false, false},
        {T::Antiterror, Police, {4, 4, 5, 6, 6}, {5, 6, 6, 7, 8}, 8, {WildWind}, false, false, onStart},
        {T::Themis, Police, {1, 1, 1, 1, 1}, {2, 3, 4, 5, 6}, 6, {AllEqualHealth1}, false, false, paidOnStart},
        {T::Grimward, Police, {5, 5, 5, 5, 5}, {3, 4, 5, 6, 7}, 7, {HitHero5}, false, false, false},
        {T::Like, Police, {1, 1, 2, 2, 3}, {1, 2, 2, 3, 3}, 7, {Haste, ReleaseLikes}, false, promo, false},
        {T::LikeToken, Police, {1, 1, 1, 2, 2}, {2, 2, 2, 2, 2}, 2, {Haste}, token, false, false},
        {T::Fox, RightDefenders, {2, 3, 4, 4, 5}, {2, 2, 2, 3, 3}, 2, {Shield}, false, false, onStart},
        {T::SuitMan, RightDefenders, {5, 6, 7, 7, 8}, {3, 3, 4, 5, 5}, 3, {}, false, false, onStart},
        {T::Earthmover, RightDefenders, {8, 9, 10, 11, 11}, {5, 5, 5, 5, 6}, 7, {Taunt}, false, false, false},
        {T::BinWagon, RightDefenders, {6, 7, 8, 8, 9}, {2, 2, 2, 3, 3}, 5, {Freeze}, false, false, onStart},
        {T::Propagandist, RightDefenders, {8, 8, 8, 8, 8}, {2, 3, 4, 5, 6}, 4, {AttackDebuffAura1}, false, false, false},
        {T::Lawyer, RightDefenders, {1, 2, 2, 3, 3}, {3, 3, 4, 4, 5}, 5, {GiveTauntR}, false, false, paidOnStart},
        {T::Dissident, RightDefenders, {1, 2, 2, 3, 3}, {3, 3, 3, 4, 4}, 5, {SwapParameters}, false, false, onStart},
        {T::Hippie, RightDefenders, {2, 3, 4, 5, 6}, {1, 1, 1, 1, 1}, 6, {AllEqualAttack1}, false, false, false},
        {T::Sensei, RightDefenders, {6, 6, 6, 6, 7}, {2, 3, 4, 5, 5}, 7, {DoubleTurnAura}, false, false, false},
        {T::Paparazzi, RightDefenders, {3, 4, 4, 4, 5}, {3, 3, 4, 5, 5}, 6, {ReturnToHandR}, false, false, false},
        {T::UncleSam, RightDefenders, {3, 4, 4, 4, 5}, {3, 3, 4, 5, 5}, 7, {PartySwap}, false, promo, false},
        {T::Amie, Mafia, {1, 2, 3, 3, 4}, {1, 1, 1, 2, 2}, 3, {ShieldsUpAura}, false, false, onStart},
        {T::Machinegunman, Mafia, {6, 6, 6, 6, 6}, {2, 3, 4, 5, 6}, 4, {HitAll1}, false, false, onStart},
        {T::Bikers, Mafia, {5, 5, 6, 6, 7}, {7, 8, 8, 9, 9}, 5, {Uncontrollable}, false, false, paidOnStart},
        {T::Gang, Mafia, {10, 10, 10, 11, 11}, {5, 6, 7, 7, 8}, 8, {DoubleTurn, Shield}, false, false, onStart},
        {T::Racers, Mafia, {9, 10, 10, 11, 11}, {3, 3, 4, 4, 4}, 7, {Haste, ReleaseBikers}, false, false, false},
        {T::Thief, Mafia, {9, 9, 9, 9, 9}, {3, 4, 5, 6, 7}, 6, {ControlPH1}, false, false, false},
        {T::DragDealer, Mafia, {5, 5, 6, 6, 7}, {3, 4, 4, 5, 5}, 5, {HealHero5}, false, false, onStart},
        {T::BikerToken, Mafia, {1, 1, 1, 2, 2}, {2, 2, 2, 2, 3}, 1, {}, token, false, false},
        {T::Godfather, Mafia, {6, 6, 6, 6, 6}, {3, 4, 5, 6, 7}, 8, {DeathKill}, false, false, false},
        {T::Maniac, Mafia, {10, 11, 12, 12, 13}, {5, 5, 5, 6, 6}, 9, {DestroyAll}, false, false, false},
    }};
    // clang-format on
}

}  // namespace Alpha
