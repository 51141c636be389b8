#pragma once

#include "cards/market/GameOfferResultCode.hpp"
#include "cards/market/IBlackMarketPage.hpp"
#include "ui/controls/StackPanel.hpp"

#include <optional>
#include <vector>

namespace Alpha {

class GameOffer;

// A page of offer tiles stacked top to bottom without gaps: the Tyrants page, and the base
// of the Cards page. Its tiles flip in and out one after another, 0.05 s apart.
class BlackMarketBundlesPage : public StackPanel, public IBlackMarketPage {
public:
    // The size of the tiles it makes.
    platform::Vector2 ItemSize;

    // A negative or too large index appends. The caller sorts the page afterwards.
    void AddOffer(GameOffer& offer, int index = -1);
    // Takes the tile out and destroys it; the caller sorts the page afterwards.
    void RemoveOffer(GameOffer& offer);
    GameOffer* Item(int i) const;
    int ItemsCount() const { return static_cast<int>(_items.size()); }

    // A rewarded-video tile of `size` (ItemSize when none) that switches the market to its
    // waiting page when accepted; a watched video records the turn, hides the gameplay
    // root's video button and takes the video tiles out of the market. Not added.
    GameOffer& CreateRewardedVideoOffer(std::optional<platform::Vector2> size = std::nullopt);
    // Back to the offers page when accepted, the alert page when refused; a timeout is
    // ignored.
    void OnOfferResult(GameOffer& sender, GameOfferResultCode result);

    void Show(bool animate, std::function<void()> callback) override;
    void Hide(bool animate, std::function<void()> callback) override;
    void SetColor(platform::Color color) override;

protected:
    std::vector<GameOffer*> _items;
};

}  // namespace Alpha
