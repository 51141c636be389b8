/*
 * Wraps the unlock page in a flippable dialog and decides what each of its answers does. Page
 * presses arrive through ClosePressed and the back key through a deferred action, and both end in
 * OnPageResult, the one place that logs, opens the market or closes the dialog. The purchase
 * outcome is left in public fields for whoever listens to the closing.
 */
#include "cards/dialogs/UnlockCardDialog.hpp"

#include "cards/dialogs/UnlockCardControl.hpp"
#include "game/root/SceneController.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/IMarketDialogs.hpp"
#include "platform/io/Log.hpp"
#include "services/analytics/AnalyticsHelper.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

// Returns the dialog loaded but not shown; showing it is left to the caller.
UnlockCardDialog& UnlockCardDialog::Create(const Alpha::Faction& faction, CardView* cardView, CarrouselMenu* menu) {
    UnlockCardDialog& dialog = platform::SceneObject::Create("UnlockCardDialog").AddComponent<UnlockCardDialog>();
    dialog.OpenSfx = "Audio/SFX/card_dialog_open";
    dialog.Load(faction, cardView, menu);
    return dialog;
}

void UnlockCardDialog::Load(const Alpha::Faction& faction, CardView* cardView, CarrouselMenu* menu) {
    CardFlippableDialog::Load(cardView, menu);
    Faction = &faction;
    Object().SetLayer(LAYER);
    _currentPage = &AddChildControl<UnlockCardControl>(Object(), "UnlockCard", {});
    _currentPage->Object().SetLayer(LAYER);
    _currentPage->Load(faction);
    const platform::WeakHandle<UnlockCardDialog> self(this);
    _currentPage->ClosePressed.push_back([self](DialogResult result) {
        if (UnlockCardDialog* dialog = self.Get()) {
            dialog->OnPageResult(result);
        }
    });
    _currentPage->SetActionsLocalMode(true);
    _currentPage->transform().SetLocalScale({1, 1, 1});
}

// Gives an empty action while touch is disabled or the dialog is opening or closing, so the back
// key cannot cut into an animation. Otherwise the action may run later, which is why it looks up
// the dialog and its page again.
IBackCatcher::BackAction UnlockCardDialog::OnBackButtonPressed() {
    SceneController* controller = SceneController::Instance();
    if ((controller != nullptr && !controller->TouchEnabled()) || isOpening || isClosing) {
        return {};
    }
    const platform::WeakHandle<UnlockCardDialog> self(this);
    return [self] {
        UnlockCardDialog* dialog = self.Get();
        if (dialog != nullptr && dialog->_currentPage != nullptr) {
            dialog->OnPageResult(dialog->_currentPage->OnBackButtonPressed());
        }
    };
}

void UnlockCardDialog::OnPageResult(DialogResult result) {
    switch (result) {
        case DialogResult::Negative: {
            IMarketDialogs* market = IMarketDialogs::Installed();
            DialogsPool* pool = DialogsPool::Current();
            if (market == nullptr || pool == nullptr) {
                platform::Log::Error("UnlockCardDialog: the market is not built");
                return;
            }
            // A null from Create shows nothing. Either way this dialog stays open and no analytics
            // event is logged, unlike the other two branches, which send 1 for a purchase and 0
            // for leaving.
            if (Dialog* shown = market->Create(BlackMarketTab::Cards)) {
                pool->ShowDialogImmediate(*shown);
            }
            return;
        }
        case DialogResult::Positive:
            AnalyticsHelper::Instance().LogCardsDialogEvent(1);
            // Both fields are filled before InvokeClosing, so that listeners can read them while
            // the dialog closes. The card view still belongs to the page and must not be used
            // after the page is destroyed.
            CardsToUnlock = 1;
            CachedCardView = _currentPage->FaceDownCard();
            InvokeClosing(DialogResult::Positive);
            return;
        // Takes Cancel and any other answer, and closes with DefaultCloseAnswer, not with the
        // result passed in.
        default:
            AnalyticsHelper::Instance().LogCardsDialogEvent(0);
            InvokeClosing(DefaultCloseAnswer);
            return;
    }
}

}  // namespace Alpha
