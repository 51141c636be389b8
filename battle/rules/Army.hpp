#pragma once

#include "battle/rules/ArmyHero.hpp"
#include "battle/rules/CardsCollection.hpp"
#include "battle/rules/IArmyView.hpp"
#include "battle/rules/ViewLink.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Alpha {

class GameSession;

// One side of a battle: its hero, its hand and four-slot party, and the power it may spend
// on cards this turn. A plain value (cards held by value, the views linked, not owned), so
// the AI copies whole armies. Moving a card in or out of a zone goes through the army,
// which keeps its views in step.
class Army {
public:
    static constexpr std::string_view PLAYER = "P";
    static constexpr std::string_view ENEMY = "E";
    static constexpr std::string_view HAND = "HND";
    static constexpr std::string_view PARTY = "PRT";
    static constexpr std::int32_t MaxSpendablePower = 9;

    Army() = default;
    explicit Army(bool isPlayer) : IsPlayer(isPlayer), Hero(isPlayer, 0) {}

    std::int32_t Power() const { return _power; }
    // Clamped to 0..9, so a MaxPower above 9 still gives 9 to spend.
    void SetPower(std::int32_t value);

    // Links the army's views (hero portrait, hand, party) to `view`; null unlinks them.
    void SetView(IArmyView* view);

    // Which party slots (0 to 3) and whether the hero (entry 4) an attacker may attack:
    // only the visible taunters while there is one, else every visible card and the hero,
    // the hero never while `heroProtected` (the home-invasion tutorial runs).
    std::array<bool, CardsCollection::PartySlots + 1> GetTargetsMask(bool heroProtected) const;

    // The zone moves. A card added to a zone of an army with a view is shown there.
    Card& AddToHand(Card card);
    Card& InsertIntoParty(int slot, Card card);
    std::optional<Card> TakeFromParty(int slot);
    std::optional<Card> TakeFromHand(int position);

    // The AI's copy: the same side, power and max power, hero HP, and Card::Clone of every
    // card; no views, no handlers.
    Army Clone() const;

    // The army's saved values under "P" or "E" (by IsPlayer): "MaxPower", "Power", the hero's
    // "HeroHP", the hand under "HND" and the party under "PRT".
    void SaveState(GameSession& session) const;
    // False (logged, the army as it was) when a value is missing or malformed.
    bool LoadState(const GameSession& session);

    bool operator==(const Army& other) const;

    bool IsPlayer = false;
    // The power granted for this army's turn; the other army's turn end raises it by one.
    std::int32_t MaxPower = 3;
    ArmyHero Hero;
    CardsCollection Hand{CardsCollection::Type::Hand};
    CardsCollection Party{CardsCollection::Type::Party};
    ViewLink<IArmyView> View;

private:
    std::int32_t _power = 3;
};

}  // namespace Alpha
