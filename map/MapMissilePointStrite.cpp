/*
 * Stores the colour unscaled and scales only what the sprite gets: alpha 0.8 at opacity 0.5 is
 * drawn as 0.4.
 */
#include "map/MapMissilePointStrite.hpp"

#include "map/MapMissilePoint.hpp"
#include "platform/sprites/BaseSprite.hpp"

namespace Alpha {

void MapMissilePointStrite::SetColor(platform::Color color) {
    _color = color;
    if (_isLoaded && Sprite() != nullptr) {
        const float opacity = Owner != nullptr ? Owner->Opacity : 1.0f;
        Sprite()->SetColor({color.r, color.g, color.b, color.a * opacity});
    }
}

}  // namespace Alpha
