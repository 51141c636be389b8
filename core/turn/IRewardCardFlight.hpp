#pragma once

#include <functional>

namespace Alpha {

class CardView;
class Faction;

// The card back that flies in before the splash of a repeated scenario win: a card view
// named "Card" with the faction's back and icons appears above the screen (centre x, target
// height + 200, depth -10), touch input is switched off, and it moves to the screen centre
// shifted by -10 in depth in 0.5 s with an exponential ease-out. The card battle's views and the game
// root's actions implement it.
class IRewardCardFlight {
public:
    virtual ~IRewardCardFlight() = default;

    // `arrived` runs with the card view once it stands at the centre.
    virtual void FlyIn(const Faction& faction, std::function<void(CardView&)> arrived) = 0;
};

}  // namespace Alpha
