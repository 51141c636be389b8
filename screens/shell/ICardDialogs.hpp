#pragma once

#include "core/DialogResult.hpp"
#include "core/cards/CardType.hpp"

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class Dialog;
class Faction;

// The card detail dialog as the screens open it. The card collection implements it; app/
// installs it. Until then the slot is empty and callers log that the card dialog is not
// built.
class ICardDialogs {
public:
    // View mode 0 offers the purchase buttons; view mode 1 only shows the card.
    static constexpr int ViewOnly = 1;

    virtual ~ICardDialogs() = default;

    // The detail dialog of the card type, opening out of `view` (the card the player
    // tapped; null slides it in as a plain dialog), not yet shown: the caller passes it to
    // the dialog pool.
    virtual Dialog* Show(CardType card, platform::SceneObject* view, int viewMode) = 0;
    // The dialog selling one card of `faction`, opening out of the picker's new-card slot
    // `view`, not yet shown. A bought card is dealt by a one-card splash made under
    // `splashParent` in the slot's place; `cardsUpdated` hears how that splash closed.
    virtual Dialog* Unlock(const Faction& faction, platform::SceneObject* view, platform::SceneObject& splashParent,
                           DialogHandler cardsUpdated) = 0;

    static ICardDialogs* Installed() { return s_installed; }
    // Null empties the slot.
    static void Install(ICardDialogs* cards) { s_installed = cards; }

private:
    static inline ICardDialogs* s_installed = nullptr;
};

}  // namespace Alpha
