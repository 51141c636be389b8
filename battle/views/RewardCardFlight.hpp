#pragma once

#include "core/turn/IRewardCardFlight.hpp"

namespace Alpha {

// The card back that flies in from above the screen before the splash of a repeated
// scenario win: the turn rules call it through IRewardCardFlight (installed by the
// application). Touch input stays off; the splash that follows takes over the card.
class RewardCardFlight final : public IRewardCardFlight {
public:
    void FlyIn(const Faction& faction, std::function<void(CardView&)> arrived) override;
};

}  // namespace Alpha
