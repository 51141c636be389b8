#pragma once

#include "cards/market/BlackMarketBundlesPage.hpp"

namespace Alpha {

class CardsBundleOffer;

// The Cards tab's page: the four card-pack bundles, red and highlight red in turn, and the
// rewarded-video tile when one is offered: 740 high with bundles of 185, 870 with the video.
class BlackMarketCardsPage final : public BlackMarketBundlesPage {
public:
    void Load() override;
    CardsBundleOffer& CreateCardsBundleOffer(int bundleNumber);
    // Raises OverflowError for a number outside 1 to 4.
    CardsBundleOffer& CardsBundleOffersFab(int bundleNumber, platform::Color backColor);
};

}  // namespace Alpha
