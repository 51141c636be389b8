/*
 * Routes the messages of a turn to one of two places. Revolution, war defeat, the fatal attempt
 * and the empty treasury are built by Dialogs and pass through Queue to the current pool, while
 * the rewards and scenario ends pass through Reward to the installed IRewardDialogs. Both targets
 * are looked up at the moment of the call, so nothing is held between calls.
 */
#include "screens/shell/TurnDialogs.hpp"

#include "platform/io/Log.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/IRewardDialogs.hpp"
#include "screens/shell/PopupDialog.hpp"

namespace Alpha {
namespace {

void Queue(PopupDialog& dialog) {
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->ShowDialog(dialog);
        return;
    }
    platform::Log::Error("TurnDialogs: no dialog pool; the dialog is dropped");
}

void Reward(RewardKind kind, int value, DialogHandler onClose) {
    if (IRewardDialogs* rewards = IRewardDialogs::Installed()) {
        rewards->Show(kind, value, std::move(onClose));
        return;
    }
    platform::Log::Error("TurnDialogs: the reward and scenario dialogs are not built yet");
    // With no target the handler is answered here, before the Create call returns, so a caller
    // must be ready for it to run inside its own call. An empty handler is skipped, since calling
    // it would throw.
    if (onClose) {
        onClose(DialogResult::Cancel);
    }
}

}  // namespace

void TurnDialogs::CreateRegionInvadedReward(int value, DialogHandler onClose) {
    Reward(RewardKind::RegionInvaded, value, std::move(onClose));
}

void TurnDialogs::ShowWorldDomination() {
    if (IRewardDialogs* rewards = IRewardDialogs::Installed()) {
        rewards->ShowWorldDomination();
        return;
    }
    platform::Log::Error("TurnDialogs: the world-domination dialog is not built yet");
}

void TurnDialogs::CreateWorldInvadedReward(int value, DialogHandler onClose) {
    Reward(RewardKind::WorldInvaded, value, std::move(onClose));
}

void TurnDialogs::CreateScenarioWin(DialogHandler onClose) {
    // A scenario end carries no value of its own, so 0 fills the parameter.
    Reward(RewardKind::ScenarioWin, 0, std::move(onClose));
}

void TurnDialogs::CreateScenarioDefeat(DialogHandler onClose) {
    Reward(RewardKind::ScenarioDefeat, 0, std::move(onClose));
}

void TurnDialogs::Revolution(RevolutionReason reason, DialogHandler onClose) {
    Queue(Dialogs::Revolution(reason, std::move(onClose)));
}

void TurnDialogs::WarDefeat(std::shared_ptr<const Faction> faction, const Region& region, DialogHandler onClose) {
    // The faction is dereferenced at once, so the pointer must not be null.
    Queue(Dialogs::WarDefeat(*faction, region, std::move(onClose)));
}

void TurnDialogs::AssasinationFatal(std::shared_ptr<const Faction> faction, DialogHandler onClose, int who) {
    Queue(Dialogs::AssasinationFatal(*faction, std::move(onClose), who));
}

void TurnDialogs::NoMoney(int multiplier, DialogHandler onClose) {
    Queue(Dialogs::NoMoney(multiplier, std::move(onClose)));
}

}  // namespace Alpha
