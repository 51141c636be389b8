#pragma once

#include "battle/rules/CardBattleHandler.hpp"
#include "battle/rules/ICardView.hpp"
#include "battle/rules/IUnit.hpp"
#include "battle/rules/SmallList.hpp"
#include "battle/rules/UnitRef.hpp"
#include "battle/rules/ViewLink.hpp"
#include "core/cards/Ability.hpp"
#include "core/cards/CardData.hpp"
#include "core/cards/CardType.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace Alpha {

class GameSession;

// One card in play: a row of the card table at a level, with its current HP and attack,
// its turn flags, its abilities (inborn plus gained) and its registered handlers. The
// battle, the AI's search and the screens that only show a card all use it.
//
// A card is a plain value: copying it copies everything but the view link (a copy is never
// shown); `Clone` is the AI's copy, which also leaves the handlers behind. Operations that
// change what a view shows change the state first and then tell the view, when there is
// one. Rules that need the card's army or the other army (attacks, deaths, abilities) live
// in Combat, Abilities and Triggers.
class Card final : public IUnit {
public:
    using Type = CardType;
    using AbilityList = SmallList<Ability, 12, std::uint8_t>;
    using HandlerChain = SmallList<CardBattleHandler, 12>;

    // At `level` (clamped as SetLevel does); the abilities are the inborn ones. All three
    // turn flags start set and the card cannot attack.
    Card(CardType type, std::int32_t level);
    // At the player's stored level of the type (0, locked, reads as level 1).
    static Card FromProfile(CardType type);
    Card(const Card&) = default;
    Card& operator=(const Card&) = default;
    ~Card() override {
        if (View) {
            View->Follow(nullptr);
        }
    }
    // Moving keeps the view link, and the view hears where the card lives now (the zones
    // keep their cards in growing lists, so a card moves without changing zones).
    Card(Card&& other) noexcept : Card(static_cast<const Card&>(other)) { TakeView(other); }
    Card& operator=(Card&& other) noexcept {
        if (this == &other) {
            return *this;
        }
        if (View) {
            View->Follow(nullptr);
        }
        *this = static_cast<const Card&>(other);
        TakeView(other);
        return *this;
    }

    const CardData& Data() const;
    CardType GetType() const { return _type; }

    std::int32_t HP() const override { return _hp; }
    // max(value, 0), the shield consulted.
    void SetHP(std::int32_t value) override;
    // With the shield consulted, a loss is absorbed by the shield (which goes) and HP stays.
    void SetHP(std::int32_t value, bool ignoreShield);
    // The stored attack read as at least 1.
    std::int32_t ATK() const override { return _atk < 1 ? 1 : _atk; }
    void SetATK(std::int32_t value);
    // The stored attack; debuffs may take it to 0 or below.
    std::int32_t RealATK() const { return _atk; }
    bool HaveShield() const override { return Have(Ability::Shield); }

    std::int32_t Level() const { return _lvl; }
    // Clamped to 1..5; takes the level's attack, HP (shield not consulted) and maximum.
    void SetLevel(std::int32_t value);
    // Level 1 when the player's stored level of the type is below 1 (the store is unchanged).
    void Unlock();
    std::int32_t InbornHP() const;
    std::int32_t InbornATK() const;
    // A rising maximum raises HP by the rise; a falling one leaves HP as it is, even above
    // the new maximum (the one caller that lowers it sets HP at once).
    void SetMaxHP(std::int32_t value);

    bool AbleToAttack() const { return _ableToAttack; }
    // Stores value and not frozen.
    void SetAbleToAttack(bool value);
    bool Freezed() const { return _freezed; }
    // The stored availability is not changed.
    void SetFreezed(bool value);

    bool Have(Ability ability) const { return Abilities.Contains(ability); }
    bool HaveInborn(Ability ability) const;
    // Occurrences of the ability in the current list.
    int CountOf(Ability ability) const;
    // Adds the ability unless the list is full (the list never grows past a dozen).
    void Gain(Ability ability) { Abilities.PushBack(ability); }

    // The status effects; the activations do not add the ability (the caller does).
    void ActivateShield();
    void DeactivateShield();
    void ActivateTaunt();
    void DeactivateTaunt();
    void ActivateStealth();
    void DeactivateStealth(bool checkTaunt);
    void ActivateHaste();
    void DeactivateHaste();
    void ActivateDoubleTurn();
    void DeactivateDoubleTurn();

    // The start of the owner's turn.
    void Untap();
    bool UpdateAttackAvailability();
    // The bookkeeping of one attack: the second attack of a DoubleTurn card goes first.
    void SpendAttack();

    // Back to the level's state, as a card returned to a hand: flags, shield, stealth, HP,
    // attack and abilities; the death handlers are cleared.
    void Reset();
    // The AI's copy: the same level, HP, attack, maximum, abilities and flags; no view, no
    // handlers.
    Card Clone() const;

    // The whole state but the view link.
    bool operator==(const Card& other) const;

    // "Card {type} [{HP}/{ATK}]".
    std::string ToString() const;

    // The card's saved values under `prefix`; see the .cpp for the keys.
    void SaveState(GameSession& session, const std::string& prefix) const;
    // Rebuilds a saved card; none (logged) when a key is missing or of another kind, or the
    // type is out of range.
    static std::optional<Card> Create(const GameSession& session, const std::string& prefix);

    // Unique within a board; kept by copies.
    CardId Id = NoCard;
    ViewLink<ICardView> View;
    std::int32_t MaxHP = 0;
    bool PostSummoninSickness = true;
    bool AttackedThisTurn = true;
    bool UsedSecondTurn = true;
    AbilityList Abilities;
    HandlerChain OnDeath;
    HandlerChain OnEndOfTurn;
    // Set once its death has begun; a second Destroy does nothing.
    bool Destroyed = false;

private:
    void SetRawHP(std::int32_t value);
    void TakeView(Card& other) {
        View = std::move(other.View);
        if (View) {
            View->Follow(this);
        }
    }

    CardType _type;
    std::int32_t _hp = 0;
    std::int32_t _atk = 0;
    std::int32_t _lvl = 1;
    bool _ableToAttack = false;
    bool _freezed = false;
};

}  // namespace Alpha
