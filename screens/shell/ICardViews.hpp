#pragma once

namespace Alpha {

class Card;
class KGUI;

// How the screens outside the battle get a card's face (the like-it offer, the scenario
// page, the card dialogs). The battle's card views implement it and app/ installs them;
// tests install a stand-in. A screen finding no views installed logs one error and shows
// the card's back instead.
class ICardViews {
public:
    virtual ~ICardViews() = default;

    // A new root scene object named after the card's type carrying the card's view,
    // loaded for `battle` (the battle's layout) and `available` (drawn as playable), its
    // layer set to `sortingLayer`, placed at the screen centre plus (0, 50, -10) and stored
    // as the card's view. With `restoreEffects` the card's taunt, stealth, shield and frozen
    // state are shown again; `forceUnlock` changes nothing here. Answers the view, which
    // lives until its object is destroyed.
    virtual KGUI& CreateView(Card& card, bool battle, bool available, int sortingLayer, bool restoreEffects,
                             bool forceUnlock) = 0;

    // The installed views, or null.
    static ICardViews* Installed() { return s_installed; }
    // Null uninstalls (tests put back what they found).
    static void Install(ICardViews* views) { s_installed = views; }

private:
    static inline ICardViews* s_installed = nullptr;
};

}  // namespace Alpha
