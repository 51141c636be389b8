/*
 * Keeps a stack of offer tiles and turns the outcome of an offer into a page switch of the market.
 * The tile list is held beside the panel's own children, so AddOffer and RemoveOffer change both
 * together. Accepting a video offer leads to the waiting page, and its result leads from there to
 * the offers or the alert page. Show and Hide flip the tiles in turn and report once, through the
 * last tile.
 */
#include "cards/market/BlackMarketBundlesPage.hpp"

#include "cards/market/BlackMarketDialog.hpp"
#include "cards/market/IMarketHost.hpp"
#include "cards/market/RewardedVideoOffer.hpp"
#include "core/session/GameSession.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "ui/animations/Animations.hpp"

#include <algorithm>
#include <memory>

namespace Alpha {
namespace {

constexpr float TileStep = 0.05f;

void SwitchMarket(BlackMarketPages page) {
    if (BlackMarketDialog* market = BlackMarketDialog::Instance()) {
        market->SwitchTo(page, {});
    }
}

}  // namespace

void BlackMarketBundlesPage::AddOffer(GameOffer& offer, int index) {
    if (index < 0 || index >= ItemsCount()) {
        _items.push_back(&offer);
        // The panel is told to append too, so that its children stay in the order of `_items`.
        index = -1;
    } else {
        _items.insert(_items.begin() + index, &offer);
    }
    AddChild(offer, index);
}

void BlackMarketBundlesPage::RemoveOffer(GameOffer& offer) {
    const auto found = std::find(_items.begin(), _items.end(), &offer);
    if (found == _items.end()) {
        return;
    }
    // The pointer leaves the list and the panel before the object is destroyed, so later loops
    // over the tiles do not meet it.
    _items.erase(found);
    RemoveChild(offer);
    platform::Destroy(&offer.Object());
}

GameOffer* BlackMarketBundlesPage::Item(int i) const {
    return i >= 0 && i < ItemsCount() ? _items[static_cast<std::size_t>(i)] : nullptr;
}

GameOffer& BlackMarketBundlesPage::CreateRewardedVideoOffer(std::optional<platform::Vector2> size) {
    RewardedVideoOffer& offer = RewardedVideoOffer::Create(size.value_or(ItemSize));
    offer.BeforeAccepting.Add([](GameOffer&) { SwitchMarket(BlackMarketPages::Waiting); });
    const platform::WeakHandle<BlackMarketBundlesPage> self(this);
    // The host is informed even when the page is gone, so the handler holds the page weakly and
    // asks for the session, host and market anew.
    offer.OfferResult.Add([self](GameOffer& sender, GameOfferResultCode result) {
        if (result == GameOfferResultCode::Accepted) {
            if (IMarketHost* host = IMarketHost::InGameHost()) {
                if (GameSession* session = GameSession::Current()) {
                    host->SetLastVungleTurn(session->Turns());
                }
                host->HideVungleButton();
            }
        }
        // The page switch comes before the tile's removal: RemoveRewardedVideoOffer lays the
        // market out again only while an offers page is the current one. The removal destroys
        // tiles, so nothing may use `sender` after it.
        BlackMarketBundlesPage* page = self.Get();
        if (page != nullptr) {
            page->OnOfferResult(sender, result);
        }
        if (result == GameOfferResultCode::Accepted) {
            if (BlackMarketDialog* market = BlackMarketDialog::Instance()) {
                market->RemoveRewardedVideoOffer();
            }
        }
    });
    return offer;
}

void BlackMarketBundlesPage::OnOfferResult(GameOffer& sender, GameOfferResultCode result) {
    (void)sender;
    if (result == GameOfferResultCode::Timeout) {
        return;
    }
    BlackMarketDialog* market = BlackMarketDialog::Instance();
    if (market == nullptr) {
        return;
    }
    if (result == GameOfferResultCode::Accepted) {
        market->SwitchToOffersPage();
    } else {
        market->SwitchTo(BlackMarketPages::Alert, {});
    }
}

void BlackMarketBundlesPage::Show(bool animate, std::function<void()> callback) {
    // An empty page takes the instant path as well, because no tile would be there to carry the
    // callback and touch would stay off.
    if (!animate || _items.empty()) {
        for (GameOffer* item : _items) {
            item->StopAllActions();
            item->transform().SetLocalScale({1, 1, 1});
        }
        if (callback) {
            callback();
        }
        BlackMarketDialog::SetTouchEnabled(true);
        return;
    }
    for (std::size_t i = 0; i < _items.size(); ++i) {
        GameOffer& item = *_items[i];
        item.StopAllActions();
        // Tile i starts i times 0.05 s late, so with four tiles the last starts at 0.15 s. It
        // finishes last, and so it alone gives touch back and runs the callback.
        const bool last = i + 1 == _items.size();
        Animations::HorizontalFlipIn(item, TileStep * static_cast<float>(i), last ? [callback] {
            BlackMarketDialog::SetTouchEnabled(true);
            if (callback) {
                callback();
            }
        } : Animations::Callback{});
    }
}

void BlackMarketBundlesPage::Hide(bool animate, std::function<void()> callback) {
    if (!animate || _items.empty()) {
        for (GameOffer* item : _items) {
            item->StopAllActions();
            // Zero height is how a tile looks once flipped out; Show sets it back to 1. Touch is
            // not changed here, as the page shown next turns it on.
            item->transform().SetLocalScale({1, 0, 1});
        }
        if (callback) {
            callback();
        }
        return;
    }
    for (std::size_t i = 0; i < _items.size(); ++i) {
        GameOffer& item = *_items[i];
        item.StopAllActions();
        const bool last = i + 1 == _items.size();
        Animations::HorizontalFlipOut(item, TileStep * static_cast<float>(i),
                                      last ? callback : Animations::Callback{});
    }
}

void BlackMarketBundlesPage::SetColor(platform::Color color) {
    StackPanel::SetColor(color);
    for (GameOffer* item : _items) {
        item->SetColor(color);
    }
}

}  // namespace Alpha
