#pragma once

namespace platform {
class Resources;
}  // namespace platform

namespace Alpha {

// The scene asset "Prefabs/MapMissile": its dashed curve, the rocket and the badge of the
// map atlas with the turns number on the badge, then the missile over them.
void RegisterMapMissileAsset(platform::Resources& resources);

}  // namespace Alpha
