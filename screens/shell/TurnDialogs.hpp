#pragma once

#include "core/turn/ITurnDialogs.hpp"

namespace Alpha {

// The dialogs the turn rules put before the player: the revolution, the lost war, the fatal
// attempt and the empty treasury are standard dialogs queued in the root controller's pool;
// the rewards, the world domination and the scenario ends go to the installed
// IRewardDialogs. Without one, the call logs that they are not built and answers Cancel at
// once, so the turn goes on.
class TurnDialogs final : public ITurnDialogs {
public:
    void CreateRegionInvadedReward(int value, DialogHandler onClose) override;
    void ShowWorldDomination() override;
    void CreateWorldInvadedReward(int value, DialogHandler onClose) override;
    void CreateScenarioWin(DialogHandler onClose) override;
    void CreateScenarioDefeat(DialogHandler onClose) override;

    void Revolution(RevolutionReason reason, DialogHandler onClose) override;
    void WarDefeat(std::shared_ptr<const Faction> faction, const Region& region, DialogHandler onClose) override;
    void AssasinationFatal(std::shared_ptr<const Faction> faction, DialogHandler onClose, int who) override;
    void NoMoney(int multiplier, DialogHandler onClose) override;
};

}  // namespace Alpha
