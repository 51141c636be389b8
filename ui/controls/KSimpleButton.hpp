#pragma once

#include "ui/Palette.hpp"
#include "ui/controls/KButton.hpp"

#include <optional>

namespace Alpha {

class KSlicedSprite;

// A button drawn as the tinted nine-slice "Rect" of the gameplay atlas, by default in
// Palette::Red; pressed it is lighter by COLOR_SHIFT per channel (unclamped; the draw
// clamps). Disabled looks like Normal.
class KSimpleButton : public KButton {
public:
    static constexpr float COLOR_SHIFT = 0.1f;

    platform::Color NormalColor() const { return _normalColor; }
    // Forgets the pressed colour, which is then derived again.
    void SetNormalColor(platform::Color color);
    platform::Color PressedColor() const;
    void SetPressedColor(platform::Color color) { _pressedColor = color; }
    KSlicedSprite* Sprite() const { return _sprite; }

    void SetState(const States& state) override;
    // Sets the label's wrap width (0.9 of the width), the sprite's size and, once there
    // is one, the collider's size, exactly.
    void SetSize(platform::Vector2 size) override;
    void Load() override;
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;
    // Both build the button first when it is not loaded.
    platform::Color Color() const override;
    void SetColor(platform::Color color) override;

protected:
    virtual void LoadSprite();

    platform::Color _normalColor = Palette::Red;
    mutable std::optional<platform::Color> _pressedColor;
    KSlicedSprite* _sprite = nullptr;
};

}  // namespace Alpha
