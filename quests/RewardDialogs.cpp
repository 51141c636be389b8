/*
 * Turns a reward kind into a finished dialog and hands it to the current dialog pool, which
 * decides when it appears. Both public methods end in Queue(), so a missing pool is dealt with in
 * one place.
 */
#include "quests/RewardDialogs.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "quests/RewardDialog.hpp"
#include "quests/WorldDominationDialog.hpp"
#include "screens/shell/DialogsPool.hpp"

namespace Alpha {
namespace {

// The dialog already exists as a scene object when it gets here, so without a pool it is destroyed
// rather than left in the scene.
void Queue(Dialog& dialog) {
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->ShowDialog(dialog);
        return;
    }
    platform::Log::Error("RewardDialogs: no dialog pool; the dialog is dropped");
    platform::Destroy(&dialog.Object());
}

RewardDialog& Create(RewardKind kind, int value, DialogHandler onClose) {
    switch (kind) {
    case RewardKind::RegionInvaded:
        return RewardDialog::CreateRegionInvadedReward(value, std::move(onClose));
    case RewardKind::WorldInvaded:
        return RewardDialog::CreateWorldInvadedReward(value, std::move(onClose));
    case RewardKind::ScenarioWin:
        return RewardDialog::CreateScenarioWin(std::move(onClose));
    // Leaves the switch for the final return, which also gives a value outside the enum a dialog.
    // The two scenario kinds ignore `value`.
    case RewardKind::ScenarioDefeat:
        break;
    }
    return RewardDialog::CreateScenarioDefeat(std::move(onClose));
}

}  // namespace

void RewardDialogs::Show(RewardKind kind, int value, DialogHandler onClose) {
    Queue(Create(kind, value, std::move(onClose)));
}

void RewardDialogs::ShowWorldDomination() {
    Queue(WorldDominationDialog::Show());
}

}  // namespace Alpha
