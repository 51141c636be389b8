#pragma once

#include "core/DialogResult.hpp"
#include "core/turn/ICardsSplash.hpp"
#include "screens/gameplay/IGameState.hpp"

namespace Alpha {

// The card-pack splash as the gameplay root opens it: a pack of random cards, saved and
// restored with the game (IGameState), and the scenario rewards the turn rules deal
// (ICardsSplash). Unlike the other routed screens it never becomes the open screen. The
// card collection implements it.
class ICardsSplashScreen : public IGameState, public ICardsSplash {
public:
    using ICardsSplash::Load;
    using ICardsSplash::Show;

    // A pack of that many random cards.
    virtual void Load(int cardsCount) = 0;
    // Shows the cards; with none it closes at once with Cancel. `beforeClose` runs with the
    // result when it closes.
    virtual void Show(bool animate, DialogHandler beforeClose) = 0;
};

}  // namespace Alpha
