#pragma once

#include "battle/rules/HitResult.hpp"
#include "battle/rules/UnitRef.hpp"
#include "core/cards/Ability.hpp"

#include <functional>
#include <string_view>

namespace Alpha {

class Card;

// What the rules ask of a card's view (the battle screen implements it). The rules change
// the card's state first and then tell its view; a card without a view (an AI copy, a card
// not shown) follows the same rules.
class ICardView {
public:
    enum class Effect { Shield, Taunt, Stealth, Freeze };
    enum class Attack { Hit, Shot };

    virtual ~ICardView() = default;

    // The card this view shows now lives at `card` (it was moved); null once it is gone. A
    // view that goes before its card unlinks itself first (the card's View set to null).
    virtual void Follow(Card* card) { (void)card; }

    virtual void ShowHP(int hp) = 0;
    // `atk` is the attack as read (at least 1).
    virtual void ShowATK(int atk) = 0;
    virtual void ShowEffect(Effect effect, bool shown) = 0;
    // Haste and DoubleTurn have icons; an added icon is animated.
    virtual void ShowAbilityIcon(Ability ability, bool added) = 0;
    virtual void RebuildAbilityIcons() = 0;
    virtual void PlayHeal() = 0;
    virtual void PlayBlaze() = 0;
    virtual void PlayReflection() = 0;
    virtual void PlayPuff() = 0;
    virtual void PlaySound(std::string_view path) = 0;
    // Turns the card to its army's side after it changed hands.
    virtual void FixZone(bool isPlayer) = 0;
    // The card died and has left its slot.
    virtual void PlayDestruction() = 0;
    // The attack contract: the view animates towards `target` (after `delay` seconds), calls
    // `damageStep` exactly once at impact and `endStep` exactly once afterwards (at impact
    // when the attacker dies). `damage` is the number it shows.
    virtual void PlayAttack(Attack kind, UnitRef target, int damage, float delay,
                            std::function<HitResult()> damageStep, std::function<void()> endStep) = 0;
    // Runs `callback` after `seconds` (the play's delay) on the main thread.
    virtual void AfterPlay(float seconds, std::function<void()> callback) = 0;
};

}  // namespace Alpha
