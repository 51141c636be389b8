#include "cards/dialogs/CardDialogs.hpp"

#include "battle/views/CardView.hpp"
#include "cards/dialogs/UnitUpgradeDialog.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/controls/CarrouselMenu.hpp"

namespace Alpha {

Dialog* CardDialogs::Show(CardType card, platform::SceneObject* view, int viewMode) {
    CardView* cardView = view != nullptr ? view->GetComponent<CardView>() : nullptr;
    // A card of the picker lies in a carousel that may scroll while the sheet is open.
    CarrouselMenu* menu = view != nullptr ? view->GetComponentInParent<CarrouselMenu>() : nullptr;
    return &UnitUpgradeDialog::Show(cardView, card, menu, viewMode);
}

}  // namespace Alpha
