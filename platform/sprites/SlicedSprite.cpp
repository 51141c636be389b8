/*
 * Builds the cells of a stretched sprite from its stored size, anchor and borders. A setter stores
 * its value and then calls Build, so several changes in a row build several times. FillGeometry
 * does the work: it fits the borders into the size, cuts both axes at four places and adds a quad
 * for each cell that has an area. It and the border getters ask DrawnBorders whose borders count,
 * so what is reported is what is used.
 */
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
    _ownBorders = true;
    Build();
}

void SlicedSprite::SetBorderOnly(bool borderOnly) {
    _borderOnly = borderOnly;
    Build();
}

void SlicedSprite::UseSpriteBorders() {
    _ownBorders = false;
    Build();
}

// Own borders come first, even with no sprite, so the getters answer SetBorder's values before a
// sprite is there.
SlicedSprite::Borders SlicedSprite::DrawnBorders(const SpriteDefinition* sprite) const {
    if (_ownBorders) {
        return {_left, _bottom, _right, _top};
    }
    if (sprite == nullptr) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {sprite->borderLeft, sprite->borderBottom, sprite->borderRight, sprite->borderTop};
}

float SlicedSprite::BorderLeft() const {
    return DrawnBorders(CurrentSprite()).left;
}

float SlicedSprite::BorderBottom() const {
    return DrawnBorders(CurrentSprite()).bottom;
}

float SlicedSprite::BorderRight() const {
    return DrawnBorders(CurrentSprite()).right;
}

float SlicedSprite::BorderTop() const {
    return DrawnBorders(CurrentSprite()).top;
}

void SlicedSprite::FillGeometry(const SpriteDefinition& sprite, Geometry& geometry) const {
    // A negative dimension counts as zero; the cells then have no area and no quad is added.
    const Vector2 size{std::max(_dimensions.x, 0.0f), std::max(_dimensions.y, 0.0f)};
    const Borders borders = DrawnBorders(&sprite);
    // Border widths in units, shrunk together when they do not fit.
    float left = borders.left * sprite.size.x;
    float right = borders.right * sprite.size.x;
    float bottom = borders.bottom * sprite.size.y;
    float top = borders.top * sprite.size.y;
    if (left + right > size.x && left + right > 0.0f) {
        // Borders of 30 and 50 units in a width of 40 give k = 0.5, so 15 and 25, and the middle
        // column vanishes. Each axis shrinks by its own factor.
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
    // The cuts of the three columns, relative to the object's origin: width 100, borders of 10 and
    // a LowerCenter anchor give -50, -40, 40, 50.
    const std::array<float, 4> xs{origin.x, origin.x + left, origin.x + size.x - right, origin.x + size.x};
    const std::array<float, 4> ys{origin.y, origin.y + bottom, origin.y + size.y - top, origin.y + size.y};
    const float du = sprite.uvMax.x - sprite.uvMin.x;
    const float dv = sprite.uvMax.y - sprite.uvMin.y;
    // Texture cuts use the full border fractions, not the shrunk widths, so a squeezed corner
    // still shows its whole picture.
    const std::array<float, 4> us{sprite.uvMin.x, sprite.uvMin.x + borders.left * du,
                                  sprite.uvMax.x - borders.right * du, sprite.uvMax.x};
    const std::array<float, 4> vs{sprite.uvMin.y, sprite.uvMin.y + borders.bottom * dv,
                                  sprite.uvMax.y - borders.top * dv, sprite.uvMax.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (_borderOnly && row == 1 && column == 1) {
                continue;
            }
            // Zero-width cells (no border on that side) add nothing visible; skip them.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            geometry.AddJoinedQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]},
                                   {us[column], vs[row]}, {us[column + 1], vs[row + 1]});
        }
    }
}

}  // namespace platform
