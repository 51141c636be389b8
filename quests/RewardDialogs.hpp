#pragma once

#include "screens/shell/IRewardDialogs.hpp"

namespace Alpha {

// The turn rules' reward, scenario-end and world-domination dialogs, each queued in the
// dialog pool; app/ installs it.
class RewardDialogs final : public IRewardDialogs {
public:
    void Show(RewardKind kind, int value, DialogHandler onClose) override;
    void ShowWorldDomination() override;
};

}  // namespace Alpha
