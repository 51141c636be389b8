#pragma once

#include "cards/market/IBlackMarketPage.hpp"
#include "ui/controls/KGUI.hpp"

namespace Alpha {

class KText;
class UIWaitingIndicator;

// "IAP.PleaseWait" over a busy indicator while an offer is processed; touch stays off while
// it is shown, so the back key and the close button do nothing.
class BlackMarketWaitingPage final : public KGUI, public IBlackMarketPage {
public:
    void Load() override;
    void Show(bool animate, std::function<void()> callback) override;
    void Hide(bool animate, std::function<void()> callback) override;
    // The text and the indicator take the alpha; 0 deactivates the page.
    void SetColor(platform::Color color) override;

private:
    KText* _text = nullptr;
    UIWaitingIndicator* _indicator = nullptr;
};

}  // namespace Alpha
