#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/SpriteAnchor.hpp"

namespace platform {

// A nine-slice sprite stretched to any size: the corners keep their size, the edges
// stretch along one axis and the centre along both. Borders are fractions of the sprite
// (left, bottom, right, top); when the size is smaller than two borders, both shrink in
// proportion. The sprite's own borders (from its atlas) are drawn until SetBorder gives
// borders of this sprite's own, which then stay through later sprite changes;
// UseSpriteBorders goes back to the sprite's.
class SlicedSprite : public BaseSprite {
public:
    // The drawn size in units (before the sprite's scale).
    Vector2 Dimensions() const { return _dimensions; }
    void SetDimensions(Vector2 dimensions);
    SpriteAnchor Anchor() const { return _anchor; }
    void SetAnchor(SpriteAnchor anchor);
    void SetBorder(float left, float bottom, float right, float top);
    // The borders drawn, in fractions of the sprite.
    float BorderLeft() const;
    float BorderBottom() const;
    float BorderRight() const;
    float BorderTop() const;
    // Draws only the eight border cells.
    bool BorderOnly() const { return _borderOnly; }
    void SetBorderOnly(bool borderOnly);

    void UseSpriteBorders();

protected:
    void FillGeometry(const SpriteDefinition& sprite, Geometry& geometry) const override;

private:
    struct Borders {
        float left, bottom, right, top;
    };
    // Null sprite: no borders.
    Borders DrawnBorders(const SpriteDefinition* sprite) const;

    Vector2 _dimensions{64.0f, 64.0f};
    SpriteAnchor _anchor = SpriteAnchor::LowerLeft;
    float _left = 0.0f;
    float _bottom = 0.0f;
    float _right = 0.0f;
    float _top = 0.0f;
    bool _ownBorders = false;
    bool _borderOnly = false;
};

}  // namespace platform
