#pragma once

#include "map/MapSprite.hpp"

namespace Alpha {

// One drifting cloud; its speed multiplies the clouds' own.
class MapCloud : public MapSprite {
public:
    float Speed = 1.0f;
};

}  // namespace Alpha
