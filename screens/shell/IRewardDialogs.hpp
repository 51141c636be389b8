#pragma once

#include "core/DialogResult.hpp"

#include <cstdint>

namespace Alpha {

// The rewards and game ends the turn rules announce besides the standard dialogs.
enum class RewardKind : int32_t {
    RegionInvaded = 0,  // a region won in battle; the value is money
    WorldInvaded = 1,   // the whole world owned; the value is star coins
    ScenarioWin = 2,
    ScenarioDefeat = 3,
};

// The reward, world-domination and scenario-end dialogs. They come with the quests and
// scenarios, which implement this and app/ installs it; until then the slot is empty and
// TurnDialogs logs that they are not built.
class IRewardDialogs {
public:
    virtual ~IRewardDialogs() = default;

    // Queues the dialog in the pool; `value` is unused by the scenario ends.
    virtual void Show(RewardKind kind, int value, DialogHandler onClose) = 0;
    // The world-domination share dialog; nothing waits for it.
    virtual void ShowWorldDomination() = 0;

    static IRewardDialogs* Installed() { return s_installed; }
    // Null empties the slot.
    static void Install(IRewardDialogs* rewards) { s_installed = rewards; }

private:
    static inline IRewardDialogs* s_installed = nullptr;
};

}  // namespace Alpha
