#pragma once

#include "core/DialogResult.hpp"
#include "screens/shell/DialogPage.hpp"

#include <functional>
#include <vector>

namespace Alpha {

class CardView;
class DialogButton;
class Faction;
class KSlicedButtonEx;
class KSlicedSprite;
class KSpriteButton;
class RadialRaysMesh;

// The page of the card-unlock dialog: a face-down card of the faction in yellow rays,
// offered for 100 stars or 5,000,000 money, and under it the banner leading to the
// market's card packs. It reports Positive for a paid purchase, Negative for the banner
// and Cancel for the close button and the back key.
class UnlockCardControl final : public DialogPage {
public:
    static constexpr platform::Vector2 PageSize{532, 660};

    // Refused: the page needs its faction.
    void Load() override;
    void Load(const Faction& faction);
    DialogResult OnBackButtonPressed();

    CardView* FaceDownCard() const { return _card; }
    DialogButton* CoinsButton() const { return _coinsButton; }
    DialogButton* MoneyButton() const { return _moneyButton; }
    KSlicedButtonEx* MoreCards() const { return _moreCards; }
    KSpriteButton* CloseButton() const { return _close; }

    std::vector<DialogHandler> ClosePressed;

private:
    void Report(DialogResult result);
    DialogButton& BuyButton(const char* name, const std::string& label, int resource, int price, float y);
    void CreateMoreCardsButton();

    KSlicedSprite* _back = nullptr;
    KSpriteButton* _close = nullptr;
    RadialRaysMesh* _rays = nullptr;
    CardView* _card = nullptr;
    DialogButton* _coinsButton = nullptr;
    DialogButton* _moneyButton = nullptr;
    KSlicedButtonEx* _moreCards = nullptr;
};

}  // namespace Alpha
