/*
 * Crops a sprite by cutting the position and uv corners of its quad at the same fractions, so the
 * picture is cut off rather than squeezed.
 */
#include "platform/sprites/ClippedSprite.hpp"

#include "platform/sprites/SpriteDefinition.hpp"

#include <algorithm>

namespace platform {

void ClippedSprite::SetClipRect(Rect clip) {
    _clip = clip;
    Build();
}

void ClippedSprite::FillGeometry(const SpriteDefinition& sprite, Geometry& geometry) const {
    const float x0 = std::clamp(_clip.x, 0.0f, 1.0f);
    const float y0 = std::clamp(_clip.y, 0.0f, 1.0f);
    // The far edges never fall below the near ones, so a negative size counts as empty; x 0.75
    // with width 0.5 draws 0.75 to 1.
    const float x1 = std::clamp(_clip.x + _clip.width, x0, 1.0f);
    const float y1 = std::clamp(_clip.y + _clip.height, y0, 1.0f);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const Vector2 origin{-sprite.pivot.x * sprite.size.x, -sprite.pivot.y * sprite.size.y};
    const Vector2 uvSize = sprite.uvMax - sprite.uvMin;
    geometry.AddQuad({origin.x + x0 * sprite.size.x, origin.y + y0 * sprite.size.y},
                     {origin.x + x1 * sprite.size.x, origin.y + y1 * sprite.size.y},
                     {sprite.uvMin.x + x0 * uvSize.x, sprite.uvMin.y + y0 * uvSize.y},
                     {sprite.uvMin.x + x1 * uvSize.x, sprite.uvMin.y + y1 * uvSize.y});
}

}  // namespace platform
