#include "platform/sprites/SlicedSprite.hpp"

#include "platform/sprites/SpriteDefinition.hpp"

#include <algorithm>
#include <array>

namespace platform {

void SlicedSprite::SetDimensions(Vector2 dimensions) {
    _dimensions = dimensions;
    Build();
}

void SlicedSprite::SetAnchor(SpriteAnchor anchor) {
    _anchor = anchor;
    Build();
}

void SlicedSprite::SetBorder(float left, float bottom, float right, float top) {
    _left = left;
    _bottom = bottom;
    _right = right;
    _top = top;
    Build();
}

void SlicedSprite::SetBorderOnly(bool borderOnly) {
    _borderOnly = borderOnly;
    Build();
}

void SlicedSprite::UseSpriteBorders() {
    if (const SpriteDefinition* sprite = CurrentSprite()) {
        SetBorder(sprite->borderLeft, sprite->borderBottom, sprite->borderRight, sprite->borderTop);
    }
}

void SlicedSprite::FillGeometry(const SpriteDefinition& sprite, Geometry& geometry) const {
    const Vector2 size{std::max(_dimensions.x, 0.0f), std::max(_dimensions.y, 0.0f)};
    // Border widths in units, shrunk together when they do not fit.
    float left = _left * sprite.size.x;
    float right = _right * sprite.size.x;
    float bottom = _bottom * sprite.size.y;
    float top = _top * sprite.size.y;
    if (left + right > size.x && left + right > 0.0f) {
        const float k = size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > size.y && bottom + top > 0.0f) {
        const float k = size.y / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Vector2 anchor = AnchorFraction(_anchor);
    const Vector2 origin{-anchor.x * size.x, -anchor.y * size.y};
    const std::array<float, 4> xs{origin.x, origin.x + left, origin.x + size.x - right, origin.x + size.x};
    const std::array<float, 4> ys{origin.y, origin.y + bottom, origin.y + size.y - top, origin.y + size.y};
    const float du = sprite.uvMax.x - sprite.uvMin.x;
    const float dv = sprite.uvMax.y - sprite.uvMin.y;
    const std::array<float, 4> us{sprite.uvMin.x, sprite.uvMin.x + _left * du, sprite.uvMax.x - _right * du,
                                  sprite.uvMax.x};
    const std::array<float, 4> vs{sprite.uvMin.y, sprite.uvMin.y + _bottom * dv, sprite.uvMax.y - _top * dv,
                                  sprite.uvMax.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (_borderOnly && row == 1 && column == 1) {
                continue;
            }
            // Zero-width cells (no border on that side) add nothing visible; skip them.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            geometry.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                             {us[column + 1], vs[row + 1]});
        }
    }
}

}  // namespace platform
