#pragma once

#include "platform/sprites/BaseSprite.hpp"

namespace platform {

// A plain sprite: one quad of the sprite's size, placed by its pivot.
class Sprite : public BaseSprite {
protected:
    void FillGeometry(const SpriteDefinition& sprite, Geometry& geometry) const override;
};

}  // namespace platform
