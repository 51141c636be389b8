#pragma once

#include "core/cards/CardType.hpp"

#include <functional>

namespace Alpha {

class CardView;
class Faction;

// The card splash that deals a scenario's reward cards, attached to the gameplay root. The
// card collection implements it.
class ICardsSplash {
public:
    virtual ~ICardsSplash() = default;

    // Five random cards followed by the given card type, all closed.
    virtual void Load(CardType reward) = 0;
    // One random card of the faction, dealt from the card view that flew in for it.
    virtual void Load(CardView& cardView, const Faction& faction) = 0;
    // Shows the cards, hiding the quest button meanwhile; with no cards it closes at once.
    // `beforeClose` runs when it closes.
    virtual void Show(std::function<void()> beforeClose) = 0;
};

}  // namespace Alpha
