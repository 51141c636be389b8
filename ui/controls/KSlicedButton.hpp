#pragma once

#include "ui/controls/KSpriteButton.hpp"

namespace platform {
class SlicedSprite;
}

namespace Alpha {

// A sprite button drawn as a nine-slice of its stored size, anchored at its middle; its
// size can be set, and then sets the collider exactly (no minimum).
class KSlicedButton : public KSpriteButton {
public:
    platform::Vector2 Size() const override { return _size; }
    void SetSize(platform::Vector2 size) override;

    // The nine-slice borders of the drawn sprite, in fractions of the sprite.
    float BorderTop() const;
    void SetBorderTop(float value);
    float BorderBottom() const;
    void SetBorderBottom(float value);
    float BorderLeft() const;
    void SetBorderLeft(float value);
    float BorderRight() const;
    void SetBorderRight(float value);

protected:
    void LoadSprite() override;

private:
    platform::SlicedSprite* Sliced() const;
    void SetBorders(float left, float bottom, float right, float top);
};

// A sliced button that also shrinks to 0.95 while pressed.
class KSlicedButtonEx : public KSlicedButton {
public:
    void SetState(const States& state) override;
};

}  // namespace Alpha
