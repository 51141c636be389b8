/*
 * Puts the pivot on the object's origin: a 10 x 20 sprite with pivot (0.5, 0) spans -5 to 5 across
 * and 0 to 20 up.
 */
#include "platform/sprites/Sprite.hpp"

#include "platform/sprites/SpriteDefinition.hpp"

namespace platform {

void Sprite::FillGeometry(const SpriteDefinition& sprite, Geometry& geometry) const {
    const Vector2 low{-sprite.pivot.x * sprite.size.x, -sprite.pivot.y * sprite.size.y};
    geometry.AddQuad(low, low + sprite.size, sprite.uvMin, sprite.uvMax);
}

}  // namespace platform
