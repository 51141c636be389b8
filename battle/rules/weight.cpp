/*
 * Scores an army as a sum over its hero, hand and party, and compares two scores against a bound.
 * ArmyWeight adds a CardWeight for each party card, built from its stats and ability bonuses; hand
 * cards count by number alone.
 */
#include "battle/rules/weight.hpp"

#include "battle/rules/Army.hpp"

namespace Alpha {
namespace {

// The abilities that halve a card's body value: it is worth more for what it does.
bool HalvesBody(Ability ability) {
    switch (ability) {
    case Ability::AttackUpAura:
    case Ability::ShieldsUpAura:
    case Ability::SoldierSummon:
    case Ability::BombSummon:
    case Ability::AttackUpAuraN2:
    case Ability::AttackDebuffAura1:
    case Ability::ReleaseBikers:
    case Ability::HasteAura:
    case Ability::DoubleTurnAura:
    case Ability::ReleaseLikes:
    case Ability::HealAll:
        return true;
    default:
        return false;
    }
}

// Bonuses grow with the stats they make use of, or are flat; they are added whole, outside the
// halving in CardWeight.
Weight Bonus(Ability ability, Weight hp, Weight atk) {
    switch (ability) {
    case Ability::Taunt:
        return hp;
    case Ability::Stealth:
        return 2;
    case Ability::DoubleTurn:
        return atk;
    case Ability::Shield:
        return atk / 2;
    case Ability::Shot:
        return atk + hp;
    case Ability::Heal:
        return hp / 2;
    case Ability::Boom:
        return 5;
    case Ability::DeathKill:
        return 10;
    default:
        return 0;
    }
}

Weight CardWeight(const Card& card) {
    const Weight hp = card.HP();
    const Weight atk = card.ATK();
    Weight bonuses = 0;
    bool halved = false;
    for (const Ability ability : card.Abilities) {
        bonuses += Bonus(ability, hp, atk);
        halved = halved || HalvesBody(ability);
    }
    // A card with 4 HP and 3 attack that can attack has a body of 7, worth 14. With Taunt and
    // AttackUpAura the body is halved to 3, rounding down, and the total is 4 + 2 * 3 = 10.
    Weight body = hp + (card.AbleToAttack() ? atk : 0);
    if (halved) {
        body /= 2;
    }
    return bonuses + 2 * body;
}

}  // namespace

Weight ArmyWeight(const Army& army) {
    if (army.Hero.HP() < 1 || (army.Hand.IsEmpty() && army.Party.IsEmpty())) {
        return WeightMin;
    }
    // The division drops the remainder: 11 HP and three hand cards give 2 + 6 = 8.
    Weight weight = army.Hero.HP() / 4 + 2 * static_cast<Weight>(army.Hand.Count());
    for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
        if (const Card* card = army.Party.At(slot)) {
            weight += 4 + CardWeight(*card);
        }
    }
    return weight;
}

bool DifferenceAtLeast(Weight a, Weight b, Weight bound) {
    // Infinities are settled before the subtraction, since WeightMin - 1 would overflow a signed
    // integer.
    const bool aInfinite = a == WeightMin || a == WeightMax;
    const bool bInfinite = b == WeightMin || b == WeightMax;
    if (aInfinite || bInfinite) {
        if (a == b) {
            return 0 >= bound;
        }
        // An infinite a dominates; otherwise b is infinite and the difference is its opposite.
        return aInfinite ? a == WeightMax : b == WeightMin;
    }
    return a - b >= bound;
}

}  // namespace Alpha
