#pragma once

#include "cards/dialogs/CardFlippableDialog.hpp"

namespace Alpha {

class Faction;
class UnlockCardControl;

// Sells one card of a faction, opening out of the picker's new-card slot: the page offers
// it for stars or money, or leads to the market's card packs (shown over it, the dialog
// staying open underneath). A purchase closes with Positive and CardsToUnlock 1; the
// caller then deals the card through a one-card splash in place of CachedCardView.
class UnlockCardDialog final : public CardFlippableDialog {
public:
    static UnlockCardDialog& Create(const Alpha::Faction& faction, CardView* cardView, CarrouselMenu* menu);

    void Load(const Alpha::Faction& faction, CardView* cardView, CarrouselMenu* menu);
    using CardFlippableDialog::Load;
    BackAction OnBackButtonPressed() override;

    int CardsToUnlock = 0;
    const Alpha::Faction* Faction = nullptr;
    // After a purchase: the page's face-down card, which the dealt card replaces.
    CardView* CachedCardView = nullptr;

    UnlockCardControl* Page() const { return _currentPage; }

private:
    void OnPageResult(DialogResult result);

    UnlockCardControl* _currentPage = nullptr;
};

}  // namespace Alpha
