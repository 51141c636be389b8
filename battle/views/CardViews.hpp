#pragma once

#include "screens/shell/ICardViews.hpp"

namespace Alpha {

class Card;
class CardView;

// Makes the views of cards: the battle's hand, party and picker use Create directly, the
// screens outside the battle through ICardViews (installed by the application).
class CardViews final : public ICardViews {
public:
    // A new root object named after the card's type with its view loaded for `battle` and
    // `available`, on layer `sortingLayer`, at the screen centre plus (0, 50, -10). With
    // `restoreEffects` the card's taunt, stealth (over the taunt), shield and frost show
    // again; `forceUnlock` changes nothing here.
    static CardView& Create(Card& card, bool battle, bool available, int sortingLayer, bool restoreEffects,
                            bool forceUnlock);

    KGUI& CreateView(CardType type, bool battle, bool available, int sortingLayer, bool restoreEffects,
                     bool forceUnlock) override;
};

}  // namespace Alpha
