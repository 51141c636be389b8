#pragma once

#include "core/turn/IGameEnd.hpp"
#include "core/turn/ILeadersLoader.hpp"
#include "core/turn/IRewardCardFlight.hpp"
#include "core/turn/IStateSaver.hpp"

namespace Alpha {

// Stands in the turn rules' neighbour slots that app/ left empty: each call logs one error
// naming what is not built and does nothing else, so the rules go on.
class UnbuiltTurnNeighbours final : public IGameEnd, public IStateSaver, public ILeadersLoader,
                                    public IRewardCardFlight {
public:
    void EndGame(bool revolution) override;
    void SaveStates() override;
    void LoadLeadersData() override;
    void FlyIn(const Faction& faction, std::function<void(CardView&)> arrived) override;
};

}  // namespace Alpha
