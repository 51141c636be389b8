#pragma once

#include "core/DialogResult.hpp"

namespace Alpha {

// The reward, world-domination and scenario-end dialogs the turn rules ask for. They come
// with the quests and scenarios, which implement this and app/ installs it; until then
// the slot is empty and TurnDialogs logs that they are not built.
class IRewardDialogs {
public:
    virtual ~IRewardDialogs() = default;

    virtual void CreateRegionInvadedReward(int value, DialogHandler onClose) = 0;
    virtual void ShowWorldDomination() = 0;
    virtual void CreateWorldInvadedReward(int value, DialogHandler onClose) = 0;
    virtual void CreateScenarioWin(DialogHandler onClose) = 0;
    virtual void CreateScenarioDefeat(DialogHandler onClose) = 0;

    static IRewardDialogs* Installed() { return s_installed; }
    // Null empties the slot.
    static void Install(IRewardDialogs* rewards) { s_installed = rewards; }

private:
    static inline IRewardDialogs* s_installed = nullptr;
};

}  // namespace Alpha
