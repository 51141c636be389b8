#pragma once

#include <functional>

namespace Alpha {

class MapMissile;

// A missile's strike on the map: 0.8 s for the map's snap onto the target, then the rocket
// flies home in 0.6 s, fading over its last 0.3 s; `land` then starts what the hit leads to
// and the missile's object goes. The whole strike takes 1.4 s.
void PlayStrike(MapMissile& missile, std::function<void()> land);

}  // namespace Alpha
