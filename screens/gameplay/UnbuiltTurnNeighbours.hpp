#pragma once

#include "core/turn/ICardsSplash.hpp"
#include "core/turn/IGameEnd.hpp"
#include "core/turn/ILeadersLoader.hpp"
#include "core/turn/IRewardCardFlight.hpp"
#include "core/turn/IStateSaver.hpp"

namespace Alpha {

// Stands in the turn rules' neighbour slots that app/ left empty: each call logs one error
// naming what is not built and does nothing else, so the rules go on. A card splash that
// cannot be made closes at once, as an empty splash does.
class UnbuiltTurnNeighbours final : public IGameEnd,
                                    public IStateSaver,
                                    public ILeadersLoader,
                                    public IRewardCardFlight,
                                    public ICardsSplash {
public:
    void EndGame(bool revolution) override;
    void SaveStates() override;
    void LoadLeadersData() override;
    void FlyIn(const Faction& faction, std::function<void(CardView&)> arrived) override;
    void Load(CardType reward) override;
    void Load(CardView& cardView, const Faction& faction) override;
    void Show(std::function<void()> beforeClose) override;
};

}  // namespace Alpha
