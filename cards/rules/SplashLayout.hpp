#pragma once

#include <vector>

namespace Alpha {

// Where the cards of a card splash lie, local to the splash, in slot order. Ten cards (a
// full pack) lie in rows of 2, 3, 3 and 2; two to six lie scattered around the centre; any
// other count (a pack short of cards because a faction ran dry, or a bigger deal) lies in
// balanced rows of at most three, the middle rows the fuller, between the ten-card
// layout's top and bottom rows, squeezed closer together when there are many.
class SplashLayout {
public:
    struct Slot {
        float x;
        float y;
    };

    static std::vector<Slot> Slots(int count);
};

}  // namespace Alpha
