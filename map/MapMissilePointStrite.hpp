#pragma once

#include "ui/controls/KSprite.hpp"

namespace Alpha {

class MapMissilePoint;

// One circle of a missile's launch point: its own colour as any sprite control, drawn with
// the alpha scaled by the point's opacity, so fading the missile fades the pulses too.
class MapMissilePointStrite : public KSprite {
public:
    MapMissilePoint* Owner = nullptr;

    void SetColor(platform::Color color) override;
};

}  // namespace Alpha
