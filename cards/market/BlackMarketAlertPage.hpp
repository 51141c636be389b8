#pragma once

#include "cards/market/IBlackMarketPage.hpp"
#include "ui/controls/KGUI.hpp"

namespace Alpha {

class KSlicedButton;
class KText;

// "IAP.TransactionCanceled" with an "OK" button after an offer failed; the button (and the
// back key) return to the selected tab's offers page.
class BlackMarketAlertPage final : public KGUI, public IBlackMarketPage {
public:
    void Load() override;
    void Show(bool animate, std::function<void()> callback) override;
    void Hide(bool animate, std::function<void()> callback) override;
    void SetColor(platform::Color color) override;
    // Keeps the button's lower edge 30 above the page's.
    void SetSize(platform::Vector2 size) override;

    KSlicedButton* Button = nullptr;

private:
    KText* _text = nullptr;
};

}  // namespace Alpha
