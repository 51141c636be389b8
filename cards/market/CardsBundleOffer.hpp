#pragma once

#include "cards/market/GameOffer.hpp"

namespace Alpha {

class DialogButton;
class KSlicedSprite;
class KSprite;
class KText;

// A bundle of card packs sold for stars: bundle 1 to 4 holds 1, 3, 6 or 15 packs of ten
// cards for 200, 560, 1000 or 2000 stars. The button charges the stars; the packs go to
// the profile's unopened ones, which the card splash opens afterwards. Short of stars, the
// button switches the market to its Tyrants page instead.
class CardsBundleOffer final : public GameOffer {
public:
    static CardsBundleOffer& Create(platform::Vector2 size, int number, platform::Color backColor);

    // Refused: a bundle needs its number.
    void Load() override;
    void Load(int number, platform::Color backColor);
    // The packs into the profile, between the before-accepting event and the result.
    void BuyCards(int number);

    void LockInterface() override;
    void UnlockInterface() override;
    int Layer() const override;
    void SetLayer(int layer) override;

    int Number() const { return _number; }
    DialogButton* Button() const { return _button; }
    KText* Counter() const { return _counter; }

private:
    int _number = 0;
    KSlicedSprite* _back = nullptr;
    KSprite* _icon = nullptr;
    KText* _counter = nullptr;
    KText* _txt = nullptr;
    DialogButton* _button = nullptr;
};

}  // namespace Alpha
