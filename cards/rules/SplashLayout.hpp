#pragma once

#include <vector>

namespace Alpha {

// Where the cards of a card splash lie, local to the splash, in slot order. Ten cards (a
// full pack) lie in rows of 2, 3, 3 and 2; two to six lie scattered around the centre; any
// other count (a pack short of cards because a faction ran dry, or a bigger deal) lies in
// balanced rows of at most three, the middle rows the fuller, between the ten-card
// layout's top and bottom rows, squeezed closer together when there are many. The rows
// leave no room below a full-size card for its status label ("New card!") before the next
// row's card begins, so the cards shrink until every label, wherever the random jitter and
// tilt put the cards, clears every other card and the button below them.
class SplashLayout {
public:
    struct Slot {
        float x;
        float y;
    };

    // Where an opened card's status label sits, local to the card: just under its bottom edge.
    static constexpr float StatusLabelY = -124;
    // How far each card may stray from its slot along x and y, and how far it may tilt (degrees).
    static constexpr float Jitter = 10;
    static constexpr float Tilt = 5;

    static std::vector<Slot> Slots(int count);
    // The local scale of every card of a splash of count cards (1 when they fit at full size).
    static float CardScale(int count);
    // Whether, at the given card scale, the status label of some slot may touch another card
    // or the button.
    static bool LabelsOverlapCards(const std::vector<Slot>& slots, float scale);
};

}  // namespace Alpha
