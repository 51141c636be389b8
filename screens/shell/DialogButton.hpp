#pragma once

#include "ui/controls/KSlicedButton.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Alpha {

class KSprite;
class KText;

// The button of every dialog. It may carry a price in the game's money, in stars or in the
// watching of a rewarded video; its press reaches OnPressed only after the price was paid.
// When the player cannot pay, the button opens the way to the resource over the dialog (the
// money-for-stars dialog, the market, or NotEnoughStartsAction) and swallows the press.
class DialogButton : public KSlicedButton {
public:
    enum class Resource : int32_t { None = 0, Money = 1, Stars = 2, RewardedVideo = 3 };

    // The default and smallest size, and the two sizes dialogs apply themselves.
    static constexpr platform::Vector2 SIZE{350, 76};
    static constexpr platform::Vector2 BIG_SIZE{400, 100};
    static constexpr platform::Vector2 SMALL_SIZE{228, 100};
    // Money bought per multiplier step when money is short.
    static constexpr int MoneyStep = 1000000;

    // Run instead of opening the market when stars are short.
    std::function<void()> NotEnoughStartsAction;

    // The label (may be empty), what the press costs and its price (negative: no price
    // shown), and the colour (none: the resource's).
    void Load(const std::string& text, Resource type, int count, std::optional<platform::Color> color = std::nullopt);
    // Raises NotSupportedError: a dialog button needs its parameters.
    void Load() override;
    // Sets the price charged and shown and lays the button out again.
    void UpdateCost(int cost);
    // Charges the price; true when the press may go on.
    bool CheckResources();
    // Raises OnPressed only once the price is paid.
    void InvokePress() override;

    Resource CurrentResource() const { return _currentResource; }
    int Cost() const { return _cost; }
    KSprite* Icon() const { return _icon; }
    KText* Counter() const { return _count; }

    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;
    // The icon and price text keep their own tint and take the new alpha.
    void SetColor(platform::Color color) override;

protected:
    // Marks the button loaded first, so the control base never loads it without parameters.
    void Awake() override;

private:
    bool PayMoney();
    bool PayStars();
    bool PlayRewardedVideo();

    Resource _currentResource = Resource::None;
    KSprite* _icon = nullptr;
    KText* _count = nullptr;
    int _cost = 0;
};

}  // namespace Alpha
