#pragma once

namespace platform {
class Resources;
}

namespace Alpha {

// Registers the game's effects as scene assets: every particle preset
// (particle_presets.hpp), with its component where it has one: "Particles/Rain" with Rain
// (over the preset's emitter and sound), "Particles/Clouds" with Clouds over "Left" and
// "Right", "Particles/CardFlames" with CardFlames and its "Glow" behind the flames; and the
// card effects "Prefabs/CardPointer" (a CardPointer with its dashed "Curve" from the origin
// and its "Arrow" head at (0, 200)) and "Prefabs/CardReflect" (a sweep of the cards atlas's
// "Reflect" frames with CardReflect).
void RegisterEffectAssets(platform::Resources& resources);

}  // namespace Alpha
