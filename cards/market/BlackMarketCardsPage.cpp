/*
 * Fills the offers page with the four card bundles and, when the host offers one, a video tile.
 * ItemSize has to be set before Load, because the tiles are made with it. Each bundle switches the
 * market to the waiting page before it is accepted and reports its result to the base page, which
 * picks the next page.
 */
#include "cards/market/BlackMarketCardsPage.hpp"

#include "cards/market/BlackMarketDialog.hpp"
#include "cards/market/CardsBundleOffer.hpp"
#include "cards/market/IMarketHost.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/Dialog.hpp"
#include "ui/Palette.hpp"

#include "platform/io/errors.hpp"

namespace Alpha {

void BlackMarketCardsPage::Load() {
    Object().SetLayer(Dialog::LAYER);
    Offset = 0;
    ZOffset = -0.1f;
    for (int number = 1; number <= 4; ++number) {
        AddOffer(CreateCardsBundleOffer(number));
    }
    if (IMarketHost::VideoOffered()) {
        AddOffer(CreateRewardedVideoOffer(platform::Vector2{ItemSize.x, 130}));
    }
    for (GameOffer* item : _items) {
        // The tiles are built of several objects, so the layer is set on whole trees, after the
        // last tile is in.
        item->Object().SetLayerRecursively(Dialog::LAYER);
    }
    Sort();
    KGUI::Load();
}

CardsBundleOffer& BlackMarketCardsPage::CreateCardsBundleOffer(int bundleNumber) {
    // Bundles 1 and 3 are red, 2 and 4 highlight red, so neighbouring tiles stand apart without a
    // gap.
    const platform::Color back = bundleNumber % 2 == 1 ? Palette::Red : Palette::HighlightRed;
    CardsBundleOffer& offer = CardsBundleOffersFab(bundleNumber, back);
    offer.BeforeAccepting.Add([](GameOffer&) {
        if (BlackMarketDialog* market = BlackMarketDialog::Instance()) {
            market->SwitchTo(BlackMarketPages::Waiting, {});
        }
    });
    const platform::WeakHandle<BlackMarketCardsPage> self(this);
    offer.OfferResult.Add([self](GameOffer& sender, GameOfferResultCode result) {
        if (BlackMarketCardsPage* page = self.Get()) {
            page->OnOfferResult(sender, result);
        }
    });
    return offer;
}

CardsBundleOffer& BlackMarketCardsPage::CardsBundleOffersFab(int bundleNumber, platform::Color backColor) {
    // Checked before anything is created, so a wrong number leaves no half-made tile behind.
    if (bundleNumber < 1 || bundleNumber > 4) {
        throw platform::OverflowError();
    }
    return CardsBundleOffer::Create(ItemSize, bundleNumber, backColor);
}

}  // namespace Alpha
