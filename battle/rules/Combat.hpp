#pragma once

#include "battle/rules/Board.hpp"
#include "battle/rules/CardsCollection.hpp"
#include "battle/rules/UnitRef.hpp"
#include "core/cards/CardType.hpp"

#include <functional>
#include <vector>

namespace Alpha {

// Attacks, shots, deaths, token summons and the random target helpers of the battle.
class Combat {
public:
    using AttackCallback = std::function<void(bool attackerDied)>;

    // `attacker` (a party card) attacks `target`, which the caller has checked it may
    // attack. The attacker loses stealth and spends an attack (the caller recomputes the
    // party's availability); a card with Shot takes no return damage.
    //
    // Without a view the damage is dealt and the deaths happen at once, in this order: the
    // target takes the damage and, below 1 HP, dies (its death handlers run), then the
    // attacker takes the target's attack and, below 1 HP, dies. An attacker that the
    // target's death already destroyed (a Boom) takes no return damage and dies once.
    // With a view the view calls the damage step at impact (the attacker's damage first,
    // then the target's) and the end step afterwards, which destroys the target and then
    // the attacker as predicted at the start. Both orders leave the same board when no
    // death handler acts. `callback` (may be empty) learns whether the attacker died.
    static void Hit(BattleContext context, CardId attacker, UnitRef target, AttackCallback callback);

    // A card's death: its death handlers run in registration order while it still stands
    // in its slot, then it leaves the slot and its view plays its destruction. Destroying a
    // card twice, or one no longer on the board, does nothing; a hero has no death of its
    // own (the battle reads its end from the heroes' HP).
    static void Destroy(BattleContext context, UnitRef unit);

    // A shot of `damage` at `target` after `delay` seconds when the source has a view,
    // at once otherwise; a target below 1 HP dies.
    static void AbilityShot(BattleContext context, CardId source, UnitRef target, int damage, float delay);
    // A shot of 1 at `target`; when `death` is not empty, afterwards every unit of it below
    // 1 HP dies, in order.
    static void DelayedDeathShoot(BattleContext context, CardId source, UnitRef target, float delay,
                                  std::vector<UnitRef> death);

    // The hero and the party cards of the army of `side` that pass `filter` (all when
    // empty), the hero first and always a candidate; one drawn with Next(count).
    static UnitRef GetRandomTarget(BattleContext context, int side, const CardsCollection::Filter& filter);

    // A token of `type` at `level` in the slot of the army of `side`; when the army is
    // shown, the token's view appears there with a puff and the battle hears of it
    // (CardZoneChangedEvent with PlayTrigger, so its own play runs); unshown, it plays at
    // once only when the context says so.
    static void SummonToken(BattleContext context, CardType type, int level, int side, int slot);
};

}  // namespace Alpha
