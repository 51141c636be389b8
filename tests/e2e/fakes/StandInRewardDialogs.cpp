/*
 * Records a dialog request first, then builds a plain dialog for it and hands that to the current
 * pool. Show passes the value on as the dialog's text and onClose as its handler. With no current
 * pool the request is still recorded, but nothing is queued.
 */
#include "tests/e2e/fakes/StandInRewardDialogs.hpp"

#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "tests/e2e/fakes/stand_in_dialog.hpp"

#include <string>

namespace Alpha::test {
namespace {

const char* NameOf(RewardKind kind) {
    switch (kind) {
        case RewardKind::RegionInvaded:
            return "RegionInvadedReward";
        case RewardKind::WorldInvaded:
            return "WorldInvadedReward";
        case RewardKind::ScenarioWin:
            return "ScenarioWin";
        case RewardKind::ScenarioDefeat:
            return "ScenarioDefeat";
    }
    return "Reward";
}

void Queue(PopupDialog& dialog) {
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->ShowDialog(dialog);
    }
}

}  // namespace

StandInRewardDialogs::StandInRewardDialogs() {
    Install(this);
}

StandInRewardDialogs::~StandInRewardDialogs() {
    // If another instance was installed after this one, it stays; clearing without this check
    // would remove it.
    if (Installed() == this) {
        Install(nullptr);
    }
}

void StandInRewardDialogs::Show(RewardKind kind, int value, DialogHandler onClose) {
    Shown.push_back({kind, value});
    Queue(StandInDialog(NameOf(kind), std::to_string(value), std::move(onClose)));
}

void StandInRewardDialogs::ShowWorldDomination() {
    ++WorldDominations;
    Queue(StandInDialog("WorldDomination", "The world is yours"));
}

}  // namespace Alpha::test
