#include "tests/e2e/fakes/StandInCardDialogs.hpp"

#include "screens/shell/PopupDialog.hpp"
#include "tests/e2e/fakes/stand_in_dialog.hpp"

#include <string>

namespace Alpha::test {

StandInCardDialogs::StandInCardDialogs() {
    Install(this);
}

StandInCardDialogs::~StandInCardDialogs() {
    // Another instance may have been installed since; clearing the slot only when it still holds
    // this one keeps that instance in place.
    if (Installed() == this) {
        Install(nullptr);
    }
}

Dialog* StandInCardDialogs::Show(CardType card, platform::SceneObject* view, int viewMode) {
    Asked.push_back({card, view != nullptr, viewMode});
    return &StandInDialog("UnitUpgradeDialog", "Card " + std::to_string(static_cast<int>(card)));
}

Dialog* StandInCardDialogs::Unlock(const Faction& faction, platform::SceneObject* view,
                                   platform::SceneObject& splashParent, DialogHandler cardsUpdated) {
    (void)faction;
    (void)view;
    (void)splashParent;
    (void)cardsUpdated;
    return &StandInDialog("UnlockCardDialog", "Unlock a card");
}

}  // namespace Alpha::test
