#pragma once

#include "battle/rules/Board.hpp"
#include "battle/rules/UnitRef.hpp"
#include "core/cards/Ability.hpp"

namespace Alpha {

// The abilities that act after the play: death and end-of-turn handlers, and the auras a
// card gives while it stands in a party. Aura effects are stored in the cards themselves:
// attack auras in the stored attack (+1 per AttackUpAura and +2 per AttackUpAuraN2 of
// another card of the party, -1 per AttackDebuffAura1 of the opposing party), ability
// auras as gained abilities (Shield, Haste, DoubleTurn).
class Triggers {
public:
    // Appends the card's handlers, in the order of its abilities: its auras' going, Boom
    // and DeathKill to its death chain, Heal to its end-of-turn chain, each capturing
    // `enemySide` as the opposing army.
    static void ActivateTriggers(BattleContext context, CardId card, int enemySide);
    // Every card of the party of `side` registers its handlers against the other army: a
    // restored battle's cards carry no handlers.
    static void ActivateInbornDeathHandlers(BattleContext context, int side);
    // Runs the card's death chain while it still stands in its slot; `death` false is a
    // card leaving without dying, on which Boom and DeathKill do nothing.
    static void RunDeathHandlers(BattleContext context, CardId card, bool death);
    // The card's end-of-turn chain (its owner's turn ends).
    static void RunEndOfTurn(BattleContext context, CardId card);
    // Every end-of-turn chain of the party of `side`, in slot order.
    static void EndOfTurn(BattleContext context, int side);

    // The card's auras start acting on the cards present. `atkOnly` applies only the attack
    // auras of its own party and `except` is left out: only the re-application after every
    // attack was set to 1 uses them.
    static void ActivateAuras(BattleContext context, CardId card, int enemySide, bool atkOnly, CardId except);
    // Gives the card (`activate`) or takes back what the auras of the other cards of its
    // party and of the opposing party give it; `statsOnly` limits it to the attack.
    static void ManageAuras(BattleContext context, CardId card, int enemySide, bool activate, bool statsOnly);
    // An ability aura's effect taken back as its holder goes (still in its slot): with
    // another holder left in the party nothing goes, or only that holder loses the effect
    // when it is the only one; with none left, every other card loses the effect unless it
    // has it inborn.
    static void DispellAura(BattleContext context, CardId source, Ability aura, Ability auraEffect);
};

}  // namespace Alpha
