/*
 * Opens the two card dialogs on behalf of the screens, first turning the tapped scene object into
 * the card view and carousel the dialogs work with. For an unlock it also hooks the dialog's
 * closing, so that a positive answer creates a splash under the given parent, loads it with the
 * card and faction, and shows it.
 */
#include "cards/dialogs/CardDialogs.hpp"

#include "battle/views/CardView.hpp"
#include "cards/dialogs/UnitUpgradeDialog.hpp"
#include "cards/dialogs/UnlockCardDialog.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/ICardsSplashScreen.hpp"
#include "ui/controls/CarrouselMenu.hpp"

namespace Alpha {
namespace {

// A null object, or one without the component, gives null, which the dialogs accept and answer
// with a plain slide.
CardView* ViewOf(platform::SceneObject* view) {
    return view != nullptr ? view->GetComponent<CardView>() : nullptr;
}

// A card of the picker lies in a carousel that may scroll while its dialog is open.
CarrouselMenu* MenuOf(platform::SceneObject* view) {
    return view != nullptr ? view->GetComponentInParent<CarrouselMenu>() : nullptr;
}

}  // namespace

Dialog* CardDialogs::Show(CardType card, platform::SceneObject* view, int viewMode) {
    return &UnitUpgradeDialog::Show(ViewOf(view), card, MenuOf(view), viewMode);
}

Dialog* CardDialogs::Unlock(const Faction& faction, platform::SceneObject* view, platform::SceneObject& splashParent,
                            DialogHandler cardsUpdated) {
    UnlockCardDialog& dialog = UnlockCardDialog::Create(faction, ViewOf(view), MenuOf(view));
    const platform::WeakHandle<UnlockCardDialog> handle(&dialog);
    const platform::WeakHandle<platform::SceneObject> parent(&splashParent);
    // The dialog and the parent are held weakly because either may be gone when the answer comes.
    // `this` is captured as a plain pointer, so this object must outlive the dialogs it opens.
    dialog.OnBeforeClose.push_back([this, handle, parent, cardsUpdated](DialogResult result) {
        UnlockCardDialog* closing = handle.Get();
        platform::SceneObject* host = parent.Get();
        if (result != DialogResult::Positive || closing == nullptr || host == nullptr ||
            closing->CachedCardView == nullptr || closing->Faction == nullptr) {
            return;
        }
        ICardsSplashScreen* splash = _splashes ? _splashes(*host) : nullptr;
        if (splash == nullptr) {
            platform::Log::Error("CardDialogs: the card splash is not built, so the bought card waits");
            return;
        }
        // Handlers of OnBeforeClose run before the closing animation, so the dialog's card view
        // and faction can still be read here.
        splash->Load(*closing->CachedCardView, *closing->Faction);
        splash->Show(true, cardsUpdated);
    });
    return &dialog;
}

}  // namespace Alpha
