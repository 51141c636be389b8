#pragma once

#include "battle/rules/UnitRef.hpp"

#include <functional>

namespace Alpha {

class Card;

// What the rules ask of one army's views: its hero portrait, hand fan and party slots (the
// battle screen implements it). A card added to a zone gets a view of its own when it has
// none (the view sets the card's link).
class IArmyView {
public:
    virtual ~IArmyView() = default;

    virtual void ShowHeroHP(int hp) = 0;
    virtual void SetHeroActive(bool active) = 0;
    virtual void PlayHeroHeal() = 0;
    virtual void PlayHeroBlaze() = 0;

    // Where the hand fan puts the card; a negative position appends it.
    virtual int AddToHand(Card& card) = 0;
    virtual void RemoveFromHand(Card& card) = 0;
    virtual void SortHand() = 0;
    virtual void AddToParty(int slot, Card& card) = 0;
    virtual void RemoveFromParty(int slot, Card& card) = 0;
    // Places the card's view on its slot, at once or over `seconds` with an ease-out.
    virtual void MoveToSlot(Card& card, int slot, float seconds) = 0;
    // A card the AI has just played into the party flies there from the hand (an enemy's
    // turning face up on the way); `landed` runs once it has settled on its slot.
    virtual void FlyFromHand(Card& card, int slot, std::function<void()> landed) = 0;
};

}  // namespace Alpha
