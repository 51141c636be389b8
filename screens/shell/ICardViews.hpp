#pragma once

#include "core/cards/CardType.hpp"

namespace Alpha {

class KGUI;

// How the screens outside the battle get a card's face (the like-it offer, the scenario
// page, the card dialogs). The battle's card views implement it and app/ installs them;
// tests install a stand-in. A screen finding no views installed logs one error and shows
// the card's back instead.
class ICardViews {
public:
    virtual ~ICardViews() = default;

    // A new root scene object named after `type` carrying the view of a card of that type
    // at the player's stored level (the object keeps the card), loaded for `battle` (the
    // battle's layout) and `available` (drawn as playable), its layer set to `sortingLayer`,
    // placed at the screen centre plus (0, 50, -10). With `restoreEffects` the card's taunt,
    // stealth, shield and frozen state are shown; `forceUnlock` changes nothing here.
    // Answers the view, which lives until its object is destroyed.
    virtual KGUI& CreateView(CardType type, bool battle, bool available, int sortingLayer, bool restoreEffects,
                             bool forceUnlock) = 0;

    // The installed views, or null.
    static ICardViews* Installed() { return s_installed; }
    // Null uninstalls (tests put back what they found).
    static void Install(ICardViews* views) { s_installed = views; }

private:
    static inline ICardViews* s_installed = nullptr;
};

}  // namespace Alpha
