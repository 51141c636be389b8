#pragma once

#include "cards/market/GameOffer.hpp"

namespace Alpha {

class KSimpleButton;
class KSprite;
class KText;

// Money for watching a rewarded video: a watched video adds 100,000 to the running game's
// money; one not watched to the end (or none to show) is Rejected.
class RewardedVideoOffer final : public GameOffer {
public:
    static RewardedVideoOffer& Create(platform::Vector2 size);

    void Load() override;
    void ShowAd();
    void OnOfferResult(GameOfferResultCode result) override;
    void LockInterface() override;
    void UnlockInterface() override;
    void UpdateView() override;
    int Layer() const override;
    void SetLayer(int layer) override;

    KSimpleButton* Button() const { return _button; }
    KText* Text() const { return _txt; }

protected:
    void Awake() override;

private:
    KSimpleButton* _button = nullptr;
    KSprite* _icon1 = nullptr;
    KSprite* _icon2 = nullptr;
    KText* _txt = nullptr;
};

}  // namespace Alpha
