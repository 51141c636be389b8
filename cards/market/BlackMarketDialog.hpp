#pragma once

#include "cards/market/BlackMarketPages.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/shell/BaseAnimationDialog.hpp"
#include "screens/shell/IMarketDialogs.hpp"

#include <functional>

namespace Alpha {

class BlackMarketAlertPage;
class BlackMarketBundlesPage;
class BlackMarketCardsPage;
class BlackMarketWaitingPage;
class IBlackMarketPage;
class KSlicedButton;
class KSlicedSprite;
class KSprite;
class KSpriteButton;

// The market: a red panel under the dealer's picture with one page of offers and two tabs
// hanging below it, Tyrants (money for a rewarded video) and Cards (the card-pack bundles).
// An accepted offer passes through the waiting page, a failed one ends on the alert page.
// A bought bundle closes the market with Positive and, inside a game, opens the card
// splash once the market is gone; outside a game the packs wait for the next one. At most
// one market lives at a time (Instance).
class BlackMarketDialog final : public BaseAnimationDialog {
public:
    static BlackMarketDialog& Create(BlackMarketTab tab);
    static BlackMarketDialog* Instance() { return s_instance.Get(); }

    // The root controller's touch switch; setting it also flips the close button out while
    // touch is off and back in when it comes back.
    static bool TouchEnabled();
    static void SetTouchEnabled(bool enabled);

    // Refused: the market opens on a tab.
    void Load() override;
    void Load(BlackMarketTab tab);

    // `callback` runs once the new page has shown after an animated switch.
    void SwitchTo(BlackMarketPages page, std::function<void()> callback = {});
    void SwitchToOffersPage();
    void RemoveRewardedVideoOffer();
    void UpdateView();
    void UpdateDisplayedHeight();

    BackAction OnBackButtonPressed() override;

    // The game's stars counter is drawn over the market while the market is on screen.
    void AnimateIn() override;
    void FastAnimateIn() override;
    void AnimateOut(CloseBehavior afterClose) override;
    void FastAnimateOut(CloseBehavior afterClose) override;

    BlackMarketPages CurrentPage() const { return _currentPageId; }
    BlackMarketTab SelectedTab() const { return _selectedTab; }
    BlackMarketBundlesPage* Goods() const { return _goods; }
    BlackMarketCardsPage* Cards() const { return _cards; }
    KSlicedButton* TyrantsTab() const { return _tyrantsTab; }
    KSlicedButton* CardsTab() const { return _cardsTab; }
    KSpriteButton* CloseButton() const { return _closeButton; }
    KSlicedSprite* Panel() const { return _back; }
    float DisplayedHeight() const { return _displayedHeight; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    IBlackMarketPage* PageOf(BlackMarketPages page) const;
    void CreateCardsPage();
    KSlicedButton& CreateTab(const char* name, const char* textKey, BlackMarketTab tab);
    void MoveTabs(bool showTabs);
    void OnBundleAccepted();

    static inline platform::WeakHandle<BlackMarketDialog> s_instance;

    BlackMarketPages _currentPageId = BlackMarketPages::Goods;
    IBlackMarketPage* _currentPage = nullptr;
    BlackMarketTab _selectedTab = BlackMarketTab::Tyrants;
    BlackMarketBundlesPage* _goods = nullptr;
    BlackMarketCardsPage* _cards = nullptr;
    BlackMarketWaitingPage* _waiting = nullptr;
    BlackMarketAlertPage* _alert = nullptr;
    KSprite* _vendo = nullptr;
    KSlicedSprite* _back = nullptr;
    KSpriteButton* _closeButton = nullptr;
    bool _closeButtonVisible = true;
    float _displayedHeight = 0;
    KSlicedButton* _tyrantsTab = nullptr;
    KSlicedButton* _cardsTab = nullptr;
};

}  // namespace Alpha
