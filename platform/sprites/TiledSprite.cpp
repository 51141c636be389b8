/*
 * Fills a rectangle with copies of one sprite, a quad for each, row by row from the bottom. The
 * setters store their value and call Build; FillGeometry works out the quads from the sprite, the
 * dimensions and the anchor.
 */
#include "platform/sprites/TiledSprite.hpp"

#include "platform/sprites/SpriteDefinition.hpp"

#include <algorithm>

namespace platform {

void TiledSprite::SetDimensions(Vector2 dimensions) {
    _dimensions = dimensions;
    Build();
}

void TiledSprite::SetAnchor(SpriteAnchor anchor) {
    _anchor = anchor;
    Build();
}

void TiledSprite::FillGeometry(const SpriteDefinition& sprite, Geometry& geometry) const {
    const Vector2 tile = sprite.size;
    // A tile without positive size would keep the loops below from advancing.
    if (tile.x <= 0.0f || tile.y <= 0.0f || _dimensions.x <= 0.0f || _dimensions.y <= 0.0f) {
        return;
    }
    const Vector2 anchor = AnchorFraction(_anchor);
    const Vector2 origin{-anchor.x * _dimensions.x, -anchor.y * _dimensions.y};
    const Vector2 uvSize = sprite.uvMax - sprite.uvMin;
    int tiles = 0;
    for (float y = 0.0f; y < _dimensions.y; y += tile.y) {
        const float h = std::min(tile.y, _dimensions.y - y);
        for (float x = 0.0f; x < _dimensions.x; x += tile.x) {
            // The count runs across rows, so reaching the limit leaves the upper part unfilled.
            if (++tiles > MaxTiles) {
                return;
            }
            const float w = std::min(tile.x, _dimensions.x - x);
            // The uv is cut in proportion, so a partial tile is cropped, not squeezed: tiles of 64
            // over a width of 150 make columns of 64, 64 and 22, the last sampling 22/64 of the uv
            // width.
            geometry.AddJoinedQuad(
                origin + Vector2{x, y}, origin + Vector2{x + w, y + h}, sprite.uvMin,
                {sprite.uvMin.x + uvSize.x * w / tile.x, sprite.uvMin.y + uvSize.y * h / tile.y});
        }
    }
}

}  // namespace platform
