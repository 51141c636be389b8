/*
 * Registers ability handlers on cards, runs them when a card leaves or its owner's turn ends, and
 * keeps aura effects up to date. Those effects are written into the receiving cards, so what
 * ActivateAuras adds when a card arrives has to be taken back by the handlers that
 * ActivateTriggers queued for its leaving. ManageAuras does the same sum from the other end, for
 * one card that receives. Work that can destroy cards goes by card id and looks the card up again,
 * because a pointer may not outlive the previous effect.
 */
#include "battle/rules/Triggers.hpp"

#include "battle/rules/Combat.hpp"
#include "core/random.hpp"

namespace Alpha {
namespace {

// Auras belong here because their effect must be taken back when the holder goes. An ability added
// to this list also needs a case in RunDeathHandler, or its handler is queued and does nothing.
bool IsDeathTrigger(Ability ability) {
    switch (ability) {
    case Ability::AttackUpAura:
    case Ability::AttackUpAuraN2:
    case Ability::AttackDebuffAura1:
    case Ability::ShieldsUpAura:
    case Ability::HasteAura:
    case Ability::DoubleTurnAura:
    case Ability::Boom:
    case Ability::DeathKill:
        return true;
    default:
        return false;
    }
}

// The attack another card's aura gives to the cards of its own party.
int AttackAura(const Card& holder) {
    // One AttackUpAura and one AttackUpAuraN2 on the same holder give 1 + 2 = 3.
    return holder.CountOf(Ability::AttackUpAura) + 2 * holder.CountOf(Ability::AttackUpAuraN2);
}

// A negative amount takes attack away; nothing is clamped here, so giving and taking must use
// equal amounts.
void AddAttack(Card& card, int amount) {
    card.SetATK(card.RealATK() + amount);
}

// Gives (`on`) or takes the effect of an ability aura: shows or removes it on the card.
void Toggle(Card& card, Ability effect, bool on) {
    switch (effect) {
    case Ability::Shield:
        on ? card.ActivateShield() : card.DeactivateShield();
        break;
    case Ability::Haste:
        on ? card.ActivateHaste() : card.DeactivateHaste();
        break;
    case Ability::DoubleTurn:
        on ? card.ActivateDoubleTurn() : card.DeactivateDoubleTurn();
        break;
    default:
        break;
    }
}

// The ability auras and the ability each gives.
constexpr std::pair<Ability, Ability> AbilityAuras[] = {
    {Ability::ShieldsUpAura, Ability::Shield},
    {Ability::HasteAura, Ability::Haste},
    {Ability::DoubleTurnAura, Ability::DoubleTurn},
};

// Every other card of the party of `side` (by slot), skipping `skip`.
template <class F>
void ForOthers(Board& board, int side, CardId skip, F&& action) {
    CardsCollection& party = board.Side(side).Party;
    for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
        Card* card = party.At(slot);
        // Passing NoCard as `skip` visits the whole party. Slots are read one at a time, so empty
        // ones are passed over.
        if (card != nullptr && card->Id != skip) {
            action(*card);
        }
    }
}

// Hits one random target on the captured enemy side, a hero or a card that still has HP, and
// destroys it if the hit leaves it below 1 HP.
void Boom(BattleContext context, const CardBattleHandler& handler) {
    const UnitRef target = Combat::GetRandomTarget(context, handler.CapturedEnemy(),
                                                   [](const Card& card) { return card.HP() > 0; });
    IUnit* unit = context.Board.Unit(target);
    unit->SetHP(unit->HP() - context.Random.Next(2, 5));
    if (target.IsHero()) {
        if (Army& army = context.Board.Side(target.Side); army.View) {
            army.View->PlayHeroBlaze();
        }
    } else if (Card* card = context.Board.Find(target.Card); card->View) {
        card->View->PlayBlaze();
    }
    // Destroying comes last, after the final use of the unit and its view.
    if (unit->HP() < 1) {
        Combat::Destroy(context, target);
    }
}

// Destroys a random living enemy card outright, whatever its HP; heroes are not considered.
void DeathKill(BattleContext context, const CardBattleHandler& handler) {
    CardsCollection& party = context.Board.Side(handler.CapturedEnemy()).Party;
    const int slot = party.GetRandomCard(context.Random, [](const Card& card) { return card.HP() > 0; });
    // A negative slot means that no card passed the filter, so the ability ends without effect.
    if (slot < 0) {
        return;
    }
    Card* victim = party.At(slot);
    if (victim->View) {
        victim->View->PlayBlaze();
    }
    Combat::Destroy(context, {handler.CapturedEnemy(), victim->Id});
}

// Restores 1 HP to a random damaged card of the healer's party. The healer is not skipped, so it
// can heal itself.
void Heal(BattleContext context, CardId healer) {
    const int side = context.Board.SideOf(healer);
    if (side < 0) {
        return;
    }
    CardsCollection& party = context.Board.Side(side).Party;
    // Full cards are filtered out, which keeps the added point within MaxHP: a card at 3 of 4 goes
    // to 4 and no longer qualifies.
    const int slot = party.GetRandomCard(context.Random, [](const Card& card) { return card.HP() < card.MaxHP; });
    if (slot < 0) {
        return;
    }
    Card* healed = party.At(slot);
    healed->SetHP(healed->HP() + 1);
    if (healed->View) {
        healed->View->PlayHeal();
    }
    if (Card* card = context.Board.Find(healer); card->View) {
        card->View->PlayReflection();
    }
}

// Aura cases run whether the card dies or merely leaves, since its effect must end either way;
// Boom and DeathKill need a real death.
void RunDeathHandler(BattleContext context, CardId dying, const CardBattleHandler& handler, bool death) {
    Board& board = context.Board;
    const int side = board.SideOf(dying);
    switch (handler.Ability()) {
    case Ability::AttackUpAura:
        // Each copy of the ability has its own handler, so a card with two AttackUpAura entries
        // takes back 1 twice, matching what ActivateAuras gave.
        ForOthers(board, side, dying, [](Card& card) { AddAttack(card, -1); });
        break;
    case Ability::AttackUpAuraN2:
        ForOthers(board, side, dying, [](Card& card) { AddAttack(card, -2); });
        break;
    case Ability::AttackDebuffAura1:
        // The opposing cards regain the point this aura cost them; nobody is skipped, because the
        // dying card stands on the other side.
        ForOthers(board, handler.CapturedEnemy(), NoCard, [](Card& card) { AddAttack(card, 1); });
        break;
    case Ability::ShieldsUpAura:
    case Ability::HasteAura:
    case Ability::DoubleTurnAura:
        for (const auto& [aura, effect] : AbilityAuras) {
            if (aura == handler.Ability()) {
                Triggers::DispellAura(context, dying, aura, effect);
            }
        }
        break;
    case Ability::Boom:
        if (death) {
            Boom(context, handler);
        }
        break;
    case Ability::DeathKill:
        if (death) {
            DeathKill(context, handler);
        }
        break;
    default:
        break;
    }
}

}  // namespace

// Appends without looking for handlers already there, so call it once per card: a second call
// would make the same aura be taken back twice.
void Triggers::ActivateTriggers(BattleContext context, CardId id, int enemySide) {
    Card* card = context.Board.Find(id);
    if (card == nullptr) {
        return;
    }
    for (const Ability ability : card->Abilities) {
        const CardBattleHandler handler(ability, enemySide);
        if (IsDeathTrigger(ability)) {
            card->OnDeath.PushBack(handler);
        } else if (ability == Ability::Heal) {
            card->OnEndOfTurn.PushBack(handler);
        }
    }
}

void Triggers::ActivateInbornDeathHandlers(BattleContext context, int side) {
    SmallList<CardId, CardsCollection::PartySlots> cards;
    ForOthers(context.Board, side, NoCard, [&cards](Card& card) { cards.PushBack(card.Id); });
    for (const CardId card : cards) {
        ActivateTriggers(context, card, OtherSide(side));
    }
}

// Each handler runs against the current board, since an earlier one may have changed it.
void Triggers::RunDeathHandlers(BattleContext context, CardId id, bool death) {
    const Card* card = context.Board.Find(id);
    if (card == nullptr) {
        return;
    }
    // The chain is copied because a handler can destroy cards, and with them the list being
    // walked.
    const Card::HandlerChain chain = card->OnDeath;
    for (const CardBattleHandler& handler : chain) {
        // Once the card has left the board, the rest of its chain is dropped.
        if (context.Board.Find(id) == nullptr) {
            return;
        }
        RunDeathHandler(context, id, handler, death);
    }
}

void Triggers::RunEndOfTurn(BattleContext context, CardId id) {
    const Card* card = context.Board.Find(id);
    if (card == nullptr) {
        return;
    }
    const Card::HandlerChain chain = card->OnEndOfTurn;
    for (const CardBattleHandler& handler : chain) {
        if (handler.Ability() == Ability::Heal) {
            Heal(context, id);
        }
    }
}

// Ids are collected before the first chain runs; a card that has gone by its turn is passed over
// by the lookup in RunEndOfTurn.
void Triggers::EndOfTurn(BattleContext context, int side) {
    SmallList<CardId, CardsCollection::PartySlots> cards;
    ForOthers(context.Board, side, NoCard, [&cards](Card& card) { cards.PushBack(card.Id); });
    for (const CardId card : cards) {
        RunEndOfTurn(context, card);
    }
}

void Triggers::ActivateAuras(BattleContext context, CardId id, int enemySide, bool atkOnly, CardId except) {
    Board& board = context.Board;
    const Card* card = board.Find(id);
    const int side = board.SideOf(id);
    if (card == nullptr) {
        return;
    }
    const Card::AbilityList abilities = card->Abilities;
    // ForOthers can skip one id, and that is the source here, so `except` is tested separately.
    const auto others = [&](auto&& action) {
        ForOthers(board, side, id, [&](Card& other) {
            if (other.Id != except) {
                action(other);
            }
        });
    };
    for (const Ability ability : abilities) {
        switch (ability) {
        case Ability::AttackUpAura:
            others([](Card& other) { AddAttack(other, 1); });
            break;
        case Ability::AttackUpAuraN2:
            others([](Card& other) { AddAttack(other, 2); });
            break;
        case Ability::AttackDebuffAura1:
            // The debuff acts on the opposing party, so a pass limited to the own party's attack
            // leaves it out.
            if (!atkOnly) {
                ForOthers(board, enemySide, except, [](Card& other) { AddAttack(other, -1); });
            }
            break;
        case Ability::ShieldsUpAura:
        case Ability::HasteAura:
        case Ability::DoubleTurnAura:
            if (!atkOnly) {
                for (const auto& [aura, effect] : AbilityAuras) {
                    if (aura == ability) {
                        others([effect = effect](Card& other) {
                            // A card that already has the effect, inborn or from another holder,
                            // is left alone, so the effect is not gained twice.
                            if (!other.Have(effect)) {
                                other.Gain(effect);
                                Toggle(other, effect, true);
                            }
                        });
                    }
                }
            }
            break;
        default:
            break;
        }
    }
}

// Taking back recomputes the sum from the cards standing now, so it cancels the earlier gain only
// if the same auras are still in place.
void Triggers::ManageAuras(BattleContext context, CardId id, int enemySide, bool activate, bool statsOnly) {
    Board& board = context.Board;
    Card* card = board.Find(id);
    const int side = board.SideOf(id);
    if (card == nullptr) {
        return;
    }
    int sum = 0;
    // Entry i tells whether some other card of the party holds the aura in row i of AbilityAuras.
    bool given[std::size(AbilityAuras)] = {};
    ForOthers(board, side, id, [&](Card& other) {
        sum += AttackAura(other);
        for (std::size_t i = 0; i < std::size(AbilityAuras); ++i) {
            given[i] = given[i] || other.Have(AbilityAuras[i].first);
        }
    });
    // With two AttackUpAura and one AttackUpAuraN2 around the card and one opposing debuff, the
    // sum is 1 + 1 + 2 - 1 = 3: added on activation, subtracted otherwise.
    ForOthers(board, enemySide, NoCard, [&](Card& other) { sum -= other.CountOf(Ability::AttackDebuffAura1); });
    if (!statsOnly) {
        for (std::size_t i = 0; i < std::size(AbilityAuras); ++i) {
            const Ability effect = AbilityAuras[i].second;
            if (!given[i]) {
                continue;
            }
            if (activate && !card->Have(effect)) {
                card->Gain(effect);
                Toggle(*card, effect, true);
            } else if (!activate && card->Have(effect) && !card->HaveInborn(effect)) {
                Toggle(*card, effect, false);
            }
        }
    }
    AddAttack(*card, activate ? sum : -sum);
}

void Triggers::DispellAura(BattleContext context, CardId source, Ability aura, Ability auraEffect) {
    Board& board = context.Board;
    const int side = board.SideOf(source);
    if (side < 0) {
        return;
    }
    int occurrences = 0;
    CardId holder = NoCard;
    // The source is skipped because it still stands in its slot. `holder` ends as the last card
    // found, which is unambiguous in the one case that uses it, a single occurrence.
    ForOthers(board, side, source, [&](Card& other) {
        const int count = other.CountOf(aura);
        occurrences += count;
        if (count > 0) {
            holder = other.Id;
        }
    });
    if (occurrences >= 2) {
        return;
    }
    // An aura does not act on its own holder, so the last holder had the effect from the source,
    // while the other cards keep it from that holder.
    if (occurrences == 1) {
        Toggle(*board.Find(holder), auraEffect, false);
        return;
    }
    ForOthers(board, side, source, [&](Card& other) {
        if (other.Have(auraEffect) && !other.HaveInborn(auraEffect)) {
            Toggle(other, auraEffect, false);
        }
    });
}

}  // namespace Alpha
