/*
 * Resolves attacks, ability shots, deaths and token summons on the board of a BattleContext. Hit
 * has two paths: with a view the outcome is predicted and two deferred steps apply it, without one
 * everything is settled before the call returns. Deaths go through Destroy, which runs the death
 * handlers and then empties the slot. Handlers may change the board, so units travel as ids and
 * are looked up again when needed.
 */
#include "battle/rules/Combat.hpp"

#include "battle/rules/Abilities.hpp"
#include "battle/rules/Triggers.hpp"
#include "battle/rules/zone_events.hpp"
#include "core/random.hpp"
#include "core/saturate.hpp"

#include <algorithm>
#include <utility>

namespace Alpha {
namespace {

// Lowers a unit's HP through its setter (a card's shield absorbs the loss).
void Damage(IUnit& unit, int damage) {
    // Subtracting in 64 bits and then clamping keeps extreme values from wrapping around.
    unit.SetHP(SaturateToInt32(static_cast<std::int64_t>(unit.HP()) - damage));
}

// Works out the deaths from current HP and ATK without changing anything; a shield rules out its
// owner's death, a shot the attacker's. An attacker with 2 HP and 3 ATK hitting a target with 3 HP
// and 2 ATK gives 3 - 3 and 2 - 2, both below 1, so 1 | 2 is BothDead.
HitResult Predict(const Card& attacker, const IUnit& target, bool shot) {
    const bool targetDies = !target.HaveShield() && target.HP() - attacker.ATK() < 1;
    const bool attackerDies = !shot && !attacker.HaveShield() && attacker.HP() - target.ATK() < 1;
    return static_cast<HitResult>((targetDies ? 1 : 0) | (attackerDies ? 2 : 0));
}

void HitWithView(BattleContext context, Card& attacker, UnitRef target, bool shot, Combat::AttackCallback callback) {
    const CardId attackerId = attacker.Id;
    const int attackerSide = context.Board.SideOf(attackerId);
    IUnit* targetUnit = context.Board.Unit(target);
    const HitResult prediction = Predict(attacker, *targetUnit, shot);
    // Runs later, at the view's impact, so it captures ids rather than pointers; if either unit
    // has gone by then, no damage is dealt.
    auto damageStep = [context, attackerId, target, shot, prediction]() {
        Card* source = context.Board.Find(attackerId);
        IUnit* unit = context.Board.Unit(target);
        if (source == nullptr || unit == nullptr) {
            return prediction;
        }
        if (!shot) {
            source->SetHP(std::max(source->HP() - unit->ATK(), 0), false);
        }
        Damage(*unit, source->ATK());
        return prediction;
    };
    // The deaths follow the prediction that the damage step also returned to the view, not the HP
    // found at this point.
    auto endStep = [context, attackerId, attackerSide, target, prediction, callback = std::move(callback)]() {
        if (TargetDies(prediction)) {
            Combat::Destroy(context, target);
        }
        if (AttackerDies(prediction)) {
            Combat::Destroy(context, {attackerSide, attackerId});
        }
        if (callback) {
            callback(AttackerDies(prediction));
        }
    };
    attacker.View->PlayAttack(shot ? ICardView::Attack::Shot : ICardView::Attack::Hit, target, attacker.ATK(), 0.0f,
                              std::move(damageStep), std::move(endStep));
}

void HitWithoutView(BattleContext context, CardId attackerId, UnitRef target, bool shot,
                    const Combat::AttackCallback& callback) {
    Board& board = context.Board;
    const int attackerSide = board.SideOf(attackerId);
    IUnit* unit = board.Unit(target);
    Damage(*unit, board.Find(attackerId)->ATK());
    // Read before Destroy, which may take the target off the board and leave `unit` dangling.
    const int targetATK = unit->ATK();
    if (unit->HP() < 1) {
        Combat::Destroy(context, target);
    }
    bool attackerDied = false;
    if (Card* attacker = board.Find(attackerId)) {
        if (!shot) {
            // The result is floored at 0: 2 HP against an attack of 5 stores 0, not -3.
            attacker->SetHP(std::max(attacker->HP() - targetATK, 0), false);
        }
        attackerDied = attacker->HP() < 1;
        if (attackerDied) {
            Combat::Destroy(context, {attackerSide, attackerId});
        }
    } else {
        // Destroyed by the target's own death (a Boom): that was its one death.
        attackerDied = true;
    }
    if (callback) {
        callback(attackerDied);
    }
}

}  // namespace

void Combat::Hit(BattleContext context, CardId attacker, UnitRef target, AttackCallback callback) {
    Card* card = context.Board.Find(attacker);
    // With either unit missing, no attack is spent and the callback is not called.
    if (card == nullptr || context.Board.Unit(target) == nullptr) {
        return;
    }
    card->DeactivateStealth(true);
    card->SpendAttack();
    const bool shot = card->Have(Ability::Shot);
    if (card->View) {
        HitWithView(context, *card, target, shot, std::move(callback));
    } else {
        HitWithoutView(context, attacker, target, shot, callback);
    }
}

void Combat::Destroy(BattleContext context, UnitRef unit) {
    if (unit.IsHero()) {
        return;
    }
    Card* card = context.Board.Find(unit.Card);
    if (card == nullptr || card->Destroyed) {
        return;
    }
    // Set before the handlers run, so a handler that destroys this card again stops at the check
    // above instead of running them twice.
    card->Destroyed = true;
    Triggers::RunDeathHandlers(context, unit.Card, true);
    // The handlers may have moved or removed the card, so its place is looked up only now and
    // `card` is not used again.
    const auto place = context.Board.Locate(unit.Card);
    if (!place || place->Zone != CardsCollection::Type::Party) {
        return;
    }
    // Through the army, so its party view lets go of the card's view before it is destroyed.
    std::optional<Card> removed = context.Board.Side(place->Side).TakeFromParty(place->Index);
    if (removed && removed->View) {
        removed->View->PlayDestruction();
    }
}

void Combat::AbilityShot(BattleContext context, CardId source, UnitRef target, int damage, float delay) {
    auto damageStep = [context, target, damage]() {
        IUnit* unit = context.Board.Unit(target);
        if (unit == nullptr) {
            return HitResult::AllAlive;
        }
        Damage(*unit, damage);
        // Death is decided by the HP left after the damage, not by a prediction as in an attack
        // with a view.
        if (unit->HP() < 1) {
            Combat::Destroy(context, target);
            return HitResult::EnemyDead;
        }
        return HitResult::AllAlive;
    };
    Card* card = context.Board.Find(source);
    if (card != nullptr && card->View) {
        card->View->PlayAttack(ICardView::Attack::Shot, target, damage, delay, std::move(damageStep), [] {});
    } else {
        damageStep();
    }
}

void Combat::DelayedDeathShoot(BattleContext context, CardId source, UnitRef target, float delay,
                               std::vector<UnitRef> death) {
    auto damageStep = [context, target, death = std::move(death)]() {
        IUnit* unit = context.Board.Unit(target);
        if (unit != nullptr) {
            Damage(*unit, 1);
        }
        // Each unit is looked up anew, since an earlier death may have removed a later one; a unit
        // listed twice still dies once.
        for (const UnitRef dying : death) {
            IUnit* candidate = context.Board.Unit(dying);
            if (candidate != nullptr && candidate->HP() < 1) {
                Combat::Destroy(context, dying);
            }
        }
        // Looked up again after the deaths; a target no longer on the board counts as dead.
        unit = context.Board.Unit(target);
        return unit == nullptr || unit->HP() < 1 ? HitResult::EnemyDead : HitResult::AllAlive;
    };
    Card* card = context.Board.Find(source);
    if (card != nullptr && card->View) {
        card->View->PlayAttack(ICardView::Attack::Shot, target, 1, delay, std::move(damageStep), [] {});
    } else {
        damageStep();
    }
}

UnitRef Combat::GetRandomTarget(BattleContext context, int side, const CardsCollection::Filter& filter) {
    SmallList<UnitRef, CardsCollection::PartySlots + 1> candidates;
    candidates.PushBack(UnitRef::Hero(side));
    const CardsCollection& party = context.Board.Side(side).Party;
    for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
        const Card* card = party.At(slot);
        if (card != nullptr && (!filter || filter(*card))) {
            candidates.PushBack({side, card->Id});
        }
    }
    // The hero at index 0 keeps the count at 1 or more. With two cards passing the filter the
    // count is 3, and indices 1 and 2 are those cards in slot order.
    return candidates[static_cast<std::size_t>(context.Random.Next(static_cast<int>(candidates.Count())))];
}

void Combat::SummonToken(BattleContext context, CardType type, int level, int side, int slot) {
    Card& token = context.Board.AddToParty(side, slot, Card(type, level));
    Army& army = context.Board.Side(side);
    if (army.View) {
        army.View->MoveToSlot(token, slot, 0.0f);
        if (token.View) {
            token.View->PlayPuff();
        }
        RaiseZoneChanged(token, CardZoneChangedEvent::Zone::Party, army.IsPlayer, true);
    } else if (context.PlaysTokens) {
        Abilities::OnCardPlay(context, token.Id, OtherSide(side), nullptr, {});
    }
}

}  // namespace Alpha
