#pragma once

#include "screens/shell/IRewardDialogs.hpp"

#include <vector>

namespace Alpha::test {

// Stands in for the reward, world-domination and scenario-end dialogs until the quests and
// scenarios exist: each queues a plain dialog named after its kind in the pool, whose "ok"
// closes it Positive. Installs itself while it lives and remembers what was asked.
class StandInRewardDialogs final : public IRewardDialogs {
public:
    struct Asked {
        RewardKind Kind;
        int Value;
    };

    StandInRewardDialogs();
    ~StandInRewardDialogs() override;

    void Show(RewardKind kind, int value, DialogHandler onClose) override;
    void ShowWorldDomination() override;

    std::vector<Asked> Shown;
    int WorldDominations = 0;
};

}  // namespace Alpha::test
