#pragma once

#include "battle/rules/IArmyView.hpp"

#include <functional>

namespace Alpha {

class ArmyHandView;
class ArmyHeroView;
class ArmyPartyView;
class CardView;

// One army's views together, as the rules see them: the hero's portrait, the hand fan and
// the party slots. A card added to a zone without a view gets one (face down in the enemy's
// hand). Any of the three may be missing (army building has no party yet); what it would
// show is then skipped.
class ArmyViews final : public IArmyView {
public:
    ArmyViews(bool isPlayer, ArmyHeroView* hero, ArmyHandView* hand, ArmyPartyView* party)
        : _isPlayer(isPlayer), _hero(hero), _hand(hand), _party(party) {}

    // The card's own view, made for the zone when it has none.
    static CardView& ViewOf(Card& card, bool battle, bool faceUp);

    void ShowHeroHP(int hp) override;
    void SetHeroActive(bool active) override;
    void PlayHeroHeal() override;
    void PlayHeroBlaze() override;
    int AddToHand(Card& card) override;
    void RemoveFromHand(Card& card) override;
    void SortHand() override;
    void AddToParty(int slot, Card& card) override;
    void RemoveFromParty(int slot, Card& card) override;
    void MoveToSlot(Card& card, int slot, float seconds) override;
    void FlyFromHand(Card& card, int slot, std::function<void()> landed) override;

    // Seconds of the flight to the slot, and of the settling bounce after it.
    static constexpr float FLIGHT_TIME = 0.6f;
    static constexpr float SETTLE_TIME = 0.4f;
    // The card is carried this much larger than on the slot.
    static constexpr float CARRIED_SCALE = 1.2f;

    // A card the AI played enters the party: the screen gives its view the party's input.
    std::function<void(CardView&)> OnPlayedByAI;

private:
    bool _isPlayer;
    ArmyHeroView* _hero;
    ArmyHandView* _hand;
    ArmyPartyView* _party;
};

}  // namespace Alpha
