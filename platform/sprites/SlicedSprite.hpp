#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/SpriteAnchor.hpp"

namespace platform {

// A nine-slice sprite stretched to any size: the corners keep their size, the edges
// stretch along one axis and the centre along both. Borders are fractions of the sprite
// (left, bottom, right, top); when the size is smaller than two borders, both shrink in
// proportion. Setting a sprite takes that sprite's own borders; SetBorder overrides them.
class SlicedSprite : public BaseSprite {
public:
    // The drawn size in units (before the sprite's scale).
    Vector2 Dimensions() const { return _dimensions; }
    void SetDimensions(Vector2 dimensions);
    SpriteAnchor Anchor() const { return _anchor; }
    void SetAnchor(SpriteAnchor anchor);
    void SetBorder(float left, float bottom, float right, float top);
    float BorderLeft() const { return _left; }
    float BorderBottom() const { return _bottom; }
    float BorderRight() const { return _right; }
    float BorderTop() const { return _top; }
    // Draws only the eight border cells.
    bool BorderOnly() const { return _borderOnly; }
    void SetBorderOnly(bool borderOnly);

    void UseSpriteBorders();

protected:
    void FillGeometry(const SpriteDefinition& sprite, Geometry& geometry) const override;

private:
    Vector2 _dimensions{64.0f, 64.0f};
    SpriteAnchor _anchor = SpriteAnchor::LowerLeft;
    float _left = 0.0f;
    float _bottom = 0.0f;
    float _right = 0.0f;
    float _top = 0.0f;
    bool _borderOnly = false;
};

}  // namespace platform
